// Controls: values, gestures, the dirty cycle and prompts, on a headless editor of
// a small test plug-in.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "IBitmapControl.h"
#include "IKnobMultiControl.h"
#include "ISwitchControl.h"
#include "ITextControl.h"
#include "IURLControl.h"

using namespace guitest;

namespace {

// kShift and kControl are left presses with the third or fourth flag also set; the drags below use
// them for the fine step.
const MouseMods kLeft {true, false, false, false, false};
const MouseMods kRight {false, true, false, false, false};
const MouseMods kShift {true, false, true, false, false};
const MouseMods kControl {true, false, false, true, false};

class Controls : public ::testing::Test {
protected:
    // Every test ends by closing the window and checking that the host saw only whole gestures.
    void TearDown() override { ExpectWholeGestures(gui, plug); }

    // A knob 20 x 50 pixels at (10, 20) with the drag scale the product uses.
    IKnobMultiControl& AddKnob(int param, int axis = IKnobControl::kVertical)
    {
        // With the 20 × 50 image the rect is (10, 20, 30, 70); drag travel is divided by the 4.0
        // scale.
        auto* knob = new IKnobMultiControl(&plug, 10, 20, param, StripOf(*knobImage, 1), axis, 4.0);
        gui.addControl(knob);
        return *knob;
    }
    ISwitchControl& AddSwitch(int param, int frames)
    {
        auto* control = new ISwitchControl(&plug, 0, 0, param, StripOf(*switchImage, frames));
        gui.addControl(control);
        return *control;
    }
    // Runs as many drawing passes' worth of cleaning; true if still dirty.
    static bool DirtyAfterPasses(IControl& control, int passes)
    {
        // Each markPainted stands for one drawing pass.
        for (int i = 0; i < passes; ++i) control.markPainted();
        return control.needsPaint();
    }

    TestPlug plug;
    // gui is built on plug, which is declared before it.
    TestGraphics gui {plug};
    std::unique_ptr<LICE_MemBitmap> knobImage = NumberedBitmap(20, 50);
    std::unique_ptr<LICE_MemBitmap> switchImage = NumberedBitmap(8, 12);
};

}  // namespace

TEST_F(Controls, ATwoFrameSwitchTogglesAndSendsEachValue)
{
    ISwitchControl& power = AddSwitch(kPower, 2);
    power.takeParamValue(0.0);
    for (double expected : {1.0, 0.0}) {
        // Each press-release pair through gui is one whole edit: begin, perform with the new
        // value, end.
        gui.onMouseDown(1, 1, kLeft);
        gui.onMouseUp(1, 1, kLeft);
        EXPECT_EQ(power.value(), expected);
    }
    // A double-click counts as one more click, a whole edit of its own.
    gui.onMouseDblClick(1, 1, kLeft);
    gui.onMouseUp(1, 1, kLeft);
    EXPECT_EQ(power.value(), 1.0);
    // Index 3 is kPower; values print with %g, hence 1 and 0.
    EXPECT_EQ(plug.host, (std::vector<std::string> {"begin 3", "perform 3 1", "end 3", "begin 3", "perform 3 0",
                                                    "end 3", "begin 3", "perform 3 1", "end 3"}));
    EXPECT_EQ(plug.Param(kPower)->Value(), 1.0);
}

TEST_F(Controls, AThreeFrameSwitchStepsByHalvesAndWraps)
{
    ISwitchControl& mode = AddSwitch(kShape, 3);
    std::vector<double> seen;
    for (int click = 0; click < 4; ++click) {
        // Three frames step by 1 / (3 - 1) = 0.5, wrapping from 1.0 back to 0.0.
        mode.onMouseDown(1, 1, kLeft);
        seen.push_back(mode.value());
    }
    EXPECT_EQ(seen, (std::vector<double> {0.5, 1.0, 0.0, 0.5}));
}

TEST_F(Controls, AVerticalDragOfTwentyPixelsOnAFiftyPixelKnobMovesItByATenth)
{
    IKnobMultiControl& knob = AddKnob(kGain);
    knob.takeParamValue(0.5);
    gui.onMouseDown(15, 25, kLeft);
    // 20 of the knob's 50 pixels is 0.4; divided by the scale 4 that gives 0.1, so 0.5 becomes
    // 0.6.
    knob.onMouseDrag(0, 0, 0, -20, kLeft);  // upward
    EXPECT_NEAR(knob.value(), 0.6, 1e-12);
    // Shift takes a tenth of that step: +0.01.
    knob.onMouseDrag(0, 0, 0, -20, kShift);
    EXPECT_NEAR(knob.value(), 0.61, 1e-12);
    // Control is also fine: 20 pixels down take 0.01 off.
    knob.onMouseDrag(0, 0, 0, 20, kControl);  // downward, fine
    EXPECT_NEAR(knob.value(), 0.6, 1e-12);
    // The press began the edit and each drag performed once: begin plus three performs.
    ASSERT_EQ(plug.host.size(), 4u);  // one edit, still open
    EXPECT_EQ(plug.host[1], "perform 0 0.6");

    // The value never leaves 0..1.
    knob.onMouseDrag(0, 0, 0, -1000, kLeft);
    EXPECT_EQ(knob.value(), 1.0);
    knob.onMouseDrag(0, 0, 0, 1000, kLeft);
    EXPECT_EQ(knob.value(), 0.0);
    gui.onMouseUp(15, 25, kLeft);
    EXPECT_EQ(plug.host.back(), "end 0");
}

TEST_F(Controls, AHorizontalKnobFollowsRightwardTravel)
{
    IKnobMultiControl& knob = AddKnob(kGain, IKnobControl::kHorizontal);
    knob.takeParamValue(0.5);
    // A horizontal knob uses dx against the image width, 8 / 20 / 4 = 0.1, and ignores dy.
    knob.onMouseDrag(0, 0, 8, -30, kLeft);  // 8 of 20 pixels, scale 4
    EXPECT_NEAR(knob.value(), 0.6, 1e-12);
}

TEST_F(Controls, TheFirstValueFromThePluginBecomesTheDoubleClickDefault)
{
    IKnobMultiControl& knob = AddKnob(kGain);
    // Only the first value from the plug-in becomes the default; the wheel then moves away from it
    // as a whole edit.
    knob.takeParamValue(0.25);
    EXPECT_EQ(knob.defaultValue(), 0.25);
    knob.onMouseWheel(0, 0, MouseMods(), 10);
    plug.host.clear();
    // The first click is an edit without a value; the second press, the
    // double-click, sends the default as an edit of its own; its release ends none.
    for (bool second : {false, true}) {
        if (second) gui.onMouseDblClick(15, 25, kLeft);
        else gui.onMouseDown(15, 25, kLeft);
        gui.onMouseUp(15, 25, kLeft);
    }
    EXPECT_EQ(knob.value(), 0.25);
    EXPECT_EQ(plug.host, (std::vector<std::string> {"begin 0", "end 0", "begin 0", "perform 0 0.25", "end 0"}));

    // Without a default (a picture that never had a value) nothing happens.
    IBitmapControl picture(&plug, 0, 0, -1, StripOf(*switchImage, 1));
    picture.onMouseDblClick(0, 0, kLeft);
    EXPECT_EQ(picture.value(), 0.0);
}

TEST_F(Controls, AValueFromThePluginRepaintsTwiceAGestureOnce)
{
    IKnobMultiControl& knob = AddKnob(kGain);
    knob.takeParamValue(0.5);
    EXPECT_FALSE(DirtyAfterPasses(knob, 1));

    knob.takeParamValue(0.5);  // what it already shows
    EXPECT_FALSE(knob.needsPaint());

    // A changed value stays dirty after one pass and is clean after the second.
    knob.takeParamValue(0.7);
    EXPECT_TRUE(DirtyAfterPasses(knob, 1));
    EXPECT_FALSE(DirtyAfterPasses(knob, 1));
    EXPECT_TRUE(plug.host.empty());  // never sent back

    knob.onMouseWheel(0, 0, MouseMods(), 1);
    // A wheel gesture needs only one pass.
    EXPECT_FALSE(DirtyAfterPasses(knob, 1));

    knob.setHidden(true);
    // Hiding needs two passes, like a value from the plug-in.
    EXPECT_TRUE(DirtyAfterPasses(knob, 1));
    EXPECT_FALSE(DirtyAfterPasses(knob, 1));
}

TEST_F(Controls, ATypedValueIsSentAndRepaintedTwice)
{
    IKnobMultiControl& knob = AddKnob(kGain);
    knob.takeParamValue(0.5);
    knob.markPainted();
    // A typed value equal to the shown one sends nothing and leaves the control clean.
    knob.takeTypedValue(0.5);
    EXPECT_FALSE(knob.needsPaint());
    knob.takeTypedValue(0.75);
    EXPECT_EQ(plug.host, (std::vector<std::string> {"begin 0", "perform 0 0.75", "end 0"}));
    EXPECT_TRUE(DirtyAfterPasses(knob, 1));
    EXPECT_FALSE(DirtyAfterPasses(knob, 1));
}

TEST_F(Controls, ARangeBoundsTheValueAControlSends)
{
    IKnobMultiControl& knob = AddKnob(kGain);
    knob.setValueRange(0.25, 0.75);
    knob.takeParamValue(0.5);
    // Fifty notches from 0.5 would pass 1.0; the range stops it at 0.75, and the host receives the
    // bounded value.
    knob.onMouseWheel(0, 0, MouseMods(), 50);  // a wheel turn is a whole edit
    EXPECT_EQ(knob.value(), 0.75);
    EXPECT_EQ(plug.host, (std::vector<std::string> {"begin 0", "perform 0 0.75", "end 0"}));
}

TEST_F(Controls, ARightClickPromptsOnlyWhenPromptsAreOn)
{
    IKnobMultiControl& knob = AddKnob(kGain);  // rect (10, 20, 30, 70)
    // Prompts start off, so this right click opens nothing.
    knob.onMouseDown(15, 25, kRight);
    EXPECT_TRUE(gui.textFields.empty());

    // Turns prompts on; -3.5 is the plain value the field will show.
    knob.setNoValuePrompt(false);
    plug.Param(kGain)->Assign(-3.5);
    knob.onMouseDown(15, 25, kLeft);
    EXPECT_TRUE(gui.textFields.empty());
    knob.markPainted();
    // Sent to the knob directly rather than through gui.
    knob.onMouseDown(15, 25, kRight);
    ASSERT_EQ(gui.textFields.size(), 1u);
    // A 40 x 16 box centred on the knob: centre (20, 45).
    EXPECT_EQ(gui.textFields[0].area, (PixelRect {0, 37, 40, 53}));
    EXPECT_EQ(gui.textFields[0].text, "-3.5");
    EXPECT_EQ(gui.textFields[0].param, plug.Param(kGain));
    EXPECT_EQ(gui.textFields[0].control, &knob);
    EXPECT_TRUE(DirtyAfterPasses(knob, 1));  // redrawn once the prompt is gone
}

TEST_F(Controls, TheCentreOfAPromptIsTruncated)
{
    const auto image = NumberedBitmap(51, 21);
    // A 51 × 21 image at (10, 20) gives rect (10, 20, 61, 41) and centre (35.5, 30.5), truncated
    // to (35, 30), so the 40 × 16 box spans 15..55 across and 22..38 down.
    auto* knob = new IKnobMultiControl(&plug, 10, 20, kGain, StripOf(*image, 1), 0, 4.0);
    gui.addControl(knob);
    knob->setNoValuePrompt(false);
    knob->requestValuePrompt();  // centre (35.5, 30.5)
    ASSERT_EQ(gui.textFields.size(), 1u);
    EXPECT_EQ(gui.textFields[0].area, (PixelRect {15, 22, 55, 38}));
}

TEST_F(Controls, AParameterWithNamedValuesPromptsWithAMenuOverTheControl)
{
    IKnobMultiControl& knob = AddKnob(kShape);
    knob.setNoValuePrompt(false);
    plug.Param(kShape)->Assign(1.0);
    gui.menuChoice = 2;
    knob.requestValuePrompt();
    EXPECT_EQ(gui.menuItems, (std::vector<std::string> {"Sine", "Square (ticked)", "Saw"}));
    EXPECT_EQ(gui.menuAnchor, knob.rect());
    // Choosing Saw, index 2 of 0..2, normalises to 1.0, and the host receives it as a whole edit.
    EXPECT_EQ(knob.value(), 1.0);
    EXPECT_EQ(plug.host, (std::vector<std::string> {"begin 2", "perform 2 1", "end 2"}));

    // Closed without a choice: nothing changes.
    gui.menuChoice = -1;
    knob.requestValuePrompt();
    EXPECT_EQ(knob.value(), 1.0);
    EXPECT_EQ(plug.host.size(), 3u);
}

TEST_F(Controls, LabelsShowTheValueWithItsUnitAndTheName)
{
    IKnobMultiControl& gain = AddKnob(kGain);
    ISwitchControl& power = AddSwitch(kPower, 2);
    ITextControl valueLabel(&plug, {0, 0, 50, 12}), nameLabel(&plug, {0, 12, 50, 24});
    gain.setLabels(&valueLabel, &nameLabel);
    power.setLabels(&valueLabel, nullptr);

    gain.takeParamValue(0.5);
    EXPECT_EQ(valueLabel.text(), "");          // values from the plug-in do not relabel
    // 0.6 of -12..12 is -12 + 0.6·24 = 2.4; each wheel notch moved the value by 0.01 here.
    gain.onMouseWheel(0, 0, MouseMods(), 10);  // 0.6 of -12..12, one decimal as its step
    EXPECT_EQ(valueLabel.text(), "2.4 dB");
    EXPECT_EQ(nameLabel.text(), "Gain");
    power.onMouseDown(0, 0, kLeft);
    // The same value label now shows the switch's named state.
    EXPECT_EQ(valueLabel.text(), "on");  // a named value stands without the unit

    valueLabel.markPainted();
    // Setting the text it already shows leaves the label clean; a different text dirties it.
    valueLabel.setText("on");
    EXPECT_FALSE(valueLabel.needsPaint());
    valueLabel.setText("off");
    EXPECT_TRUE(valueLabel.needsPaint());
}

TEST_F(Controls, AWebLinkTriesItsBackupOnlyWhenThePageFails)
{
    auto* link = new IURLControl(&plug, {0, 0, 10, 10}, "https://page.example", "https://backup.example");
    gui.addControl(link);
    // browserSucceedsFrom is 0, so the first launch succeeds and the backup is not tried.
    link->onMouseDown(1, 1, kLeft);
    EXPECT_EQ(gui.browsed, (std::vector<std::string> {"https://page.example"}));

    gui.browsed.clear();
    // Calls 1 and 2 both fail because neither count is above 5: the page, then the backup, and
    // nothing more.
    gui.browserSucceedsFrom = 5;
    link->onMouseDown(1, 1, kLeft);
    EXPECT_EQ(gui.browsed, (std::vector<std::string> {"https://page.example", "https://backup.example"}));

    gui.browsed.clear();
    // An empty page address goes straight to the backup.
    auto* backupOnly = new IURLControl(&plug, {0, 0, 10, 10}, "", "https://backup.example");
    gui.addControl(backupOnly);
    backupOnly->onMouseDown(1, 1, kLeft);
    EXPECT_EQ(gui.browsed, (std::vector<std::string> {"https://backup.example"}));
    // Links have no parameter, so the host hears nothing.
    EXPECT_TRUE(plug.host.empty());
}
