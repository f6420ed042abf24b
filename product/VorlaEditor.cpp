/*
 * Builds the product's editor from the panel table. It creates a platform editor of the panel's
 * size and frame rate, then adds one control per table entry in table order. The mono legend comes
 * last when the plug-in has one channel, and the size menu is offered. AddControl turns an element
 * into a control by its kind: a link gets a clickable rectangle with no picture, and every other
 * kind fetches its picture strip first.
 */
#include "VorlaEditor.h"

#include "IBitmapControl.h"
#include "IKnobMultiControl.h"
#include "ISwitchControl.h"
#include "IURLControl.h"
#include "PanelLayout.h"
#include "PlatformGraphics.h"

namespace {

// The background and the legend over it are copied as they are; everything else
// is blended by its alpha.
void AddControl(IGraphics& editor, IPlugBase& plug, const PanelElement& element, const char* productPage)
{
    if (element.kind == PanelControlKind::kLink) {
        const PixelRect area {element.x, element.y, element.x + element.width, element.y + element.height};
        editor.addControl(new IURLControl(&plug, area, productPage));
        return;
    }
    // The strip carries the picture at both resolutions and the frame count a knob or switch steps
    // through.
    const BitmapStrip strip = editor.fetchStrip(element.pictureId, element.picture, element.frames,
                                                element.doubleSizeId, element.doubleSizePicture);
    switch (element.kind) {
    case PanelControlKind::kBackground:
        editor.insertBackground(new IBitmapControl(&plug, element.x, element.y, element.param, strip, kMixReplace));
        break;
    case PanelControlKind::kLegend:
        editor.addControl(new IBitmapControl(&plug, element.x, element.y, element.param, strip, kMixReplace));
        break;
    case PanelControlKind::kSwitch:
        editor.addControl(new ISwitchControl(&plug, element.x, element.y, element.param, strip, kMixAlpha));
        break;
    // Any kind without its own case becomes a knob, so a new kind needs a case here.
    default:
        editor.addControl(new IKnobMultiControl(&plug, element.x, element.y, element.param, strip,
                                                IKnobControl::kVertical, kKnobDragScale, kMixAlpha));
        break;
    }
}

}  // namespace

IGraphics* BuildVorlaEditor(IPlugBase& plug, const char* productPage, int channels)
{
    IGraphics* editor = CreatePlatformGraphics(plug, kPanelWidth, kPanelHeight, kPanelFramesPerSecond);
    for (const PanelElement& element : kPanelElements) AddControl(*editor, plug, element, productPage);
    // Added after the table, so the legend covers the background's stereo text and lies above
    // every control.
    if (channels == 1) AddControl(*editor, plug, kPanelMonoLegend, productPage);
    editor->offerSizeMenu(true);
    return editor;
}
