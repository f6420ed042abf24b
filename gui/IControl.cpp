/*
 * Holds a control's value, range, rectangle and blend, and takes values from the plug-in and from
 * the user's gestures. Changes pass through markChanged, which clamps the value and flags the
 * control dirty. For user changes, markChanged also sends the value to the plug-in, as a host edit
 * when an editor is attached, and refreshes the labels. The editor's paint pass calls markPainted,
 * which clears the dirty flag unless setRepaintAgain asked for one more pass.
 */
#include "IControl.h"

#include <cstdio>

#include "IGraphics.h"
#include "IPlugBase.h"
#include "ITextControl.h"

namespace {
constexpr float kDimmedWeight = 0.25f;
constexpr int kPromptHalfWidth = 20;
constexpr int kPromptHalfHeight = 8;
}  // namespace

IControl::IControl(IPlugBase* plug, const PixelRect& rect, int paramIndex, const BlendSpec& blend)
    : plug_(plug), rect_(rect), hitRect_(rect), paramIndex_(paramIndex), blend_(blend)
{
}

IControl::~IControl() = default;

void IControl::onMouseDown(int, int, const MouseMods& mods)
{
    if (mods.right) requestValuePrompt();
}

void IControl::onMouseDblClick(int, int, const MouseMods&)
{
    const double fallback = defaultValue();
    // A negative default means none is known yet, so a double-click does nothing.
    if (fallback < 0.0) return;
    setValue(fallback);
    markChanged(true);
}

void IControl::takeParamValue(double value)
{
    // The first value pushed while no default is held becomes the default and is taken without
    // marking the control dirty.
    if (defaultValue() < 0.0) {
        setValue(value);
        defaultValue_.store(value, std::memory_order_relaxed);
        return;
    }
    if (value == this->value()) return;
    setValue(value);
    markChanged(false);
    setRepaintAgain();
}

void IControl::takeTypedValue(double value)
{
    if (value == this->value()) return;
    setValue(value);
    markChanged(true);
    setRepaintAgain();
}

void IControl::setHidden(bool hidden)
{
    hidden_ = hidden;
    setRepaintAgain();
    markChanged(false);
}

void IControl::setDimmed(bool dimmed)
{
    dimmed_ = dimmed;
    // A dimmed control is drawn at a quarter of full weight.
    blend_.weight = dimmed ? kDimmedWeight : 1.0f;
    markChanged(false);
}

void IControl::markChanged(bool pushToPlug)
{
    const double current = value();
    // Clamps to the range; for example, 1.2 with range 0 to 1 becomes 1.
    setValue(current < minValue_ ? minValue_ : (current > maxValue_ ? maxValue_ : current));
    changed_.store(true, std::memory_order_relaxed);
    // Only user changes go to the plug-in, and only for a control linked to a parameter.
    if (!pushToPlug || !plug_ || paramIndex_ < 0) return;
    // With an editor, the value is sent as a host edit, or as a step of the one already open.
    if (graphics_) graphics_->sendParamValue(paramIndex_, value());
    else plug_->SetParamFromEditor(paramIndex_, value());
    updateLabels();
}

void IControl::markPainted()
{
    // When a repaint was requested again, the control stays dirty for the next pass; the pass
    // after that clears it.
    changed_.store(repaintAgain_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    repaintAgain_.store(false, std::memory_order_relaxed);
}

void IControl::takeExtraParamValue(int entry, double value)
{
    ExtraParam* extra = extraParams_.Get(entry);
    // An unknown entry or an unchanged value leaves the control clean.
    if (!extra || value == extra->value.load(std::memory_order_relaxed)) return;
    extra->value.store(value, std::memory_order_relaxed);
    markChanged(false);
    setRepaintAgain();
}

// The prompt covers the control when the parameter has named values (a menu);
// otherwise it is a small text box centred on the control.
void IControl::requestValuePrompt()
{
    if (paramIndex_ < 0 || noValuePrompt_ || !graphics_ || !plug_) return;
    const PlugParam* param = plug_->Param(paramIndex_);
    if (!param) return;
    PixelRect area = rect_;
    if (param->ValueTextCount() == 0) {
        // The box is 40 by 16 panel units around the centre; a rectangle from 10 to 50 gives cx
        // 30.
        const int cx = int((float(rect_.left) + float(rect_.right)) * 0.5f);
        const int cy = int((float(rect_.top) + float(rect_.bottom)) * 0.5f);
        area = {cx - kPromptHalfWidth, cy - kPromptHalfHeight, cx + kPromptHalfWidth, cy + kPromptHalfHeight};
    }
    graphics_->askForValue(this, param, &area);
    setRepaintAgain();
}

void IControl::setValueRange(double minimum, double maximum)
{
    minValue_ = minimum;
    maxValue_ = maximum;
}

void IControl::setLabels(ITextControl* valueLabel, ITextControl* nameLabel)
{
    valueLabel_ = valueLabel;
    nameLabel_ = nameLabel;
}

void IControl::addExtraParam(int paramIndex)
{
    auto* extra = new ExtraParam;
    extra->paramIndex = paramIndex;
    extraParams_.Append(extra);
}

// The value label reads like "0.50 %"; a named value stands alone.
void IControl::updateLabels()
{
    // markChanged calls it only after checking plug_ and paramIndex_, which this relies on.
    const PlugParam* param = plug_->Param(paramIndex_);
    if (!param) return;
    if (valueLabel_) {
        char value[kLabelPartSize];
        param->FormatValue(value, sizeof value);
        char text[2 * kLabelPartSize];
        // A named current value stands alone; %.32s keeps at most 32 characters of the unit label.
        if (param->ValueTextFor(param->Value())) std::snprintf(text, sizeof text, "%s", value);
        else std::snprintf(text, sizeof text, "%s %.32s", value, param->Label());
        valueLabel_->setText(text);
    }
    if (nameLabel_) nameLabel_->setText(param->Name());
}
