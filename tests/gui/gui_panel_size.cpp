// The panel's size: the sizes a host may give, the user's settings file, and the
// size menu on a headless editor of a test plug-in.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "IBitmapControl.h"
#include "TestFiles.h"

using namespace guitest;
using vorla::test::ScratchFolder;
using Log = std::vector<std::string>;

namespace {

const MouseMods kLeft {true, false, false, false, false};
const MouseMods kRight {false, true, false, false, false};

// A 200 x 100 panel at scale 1: the aspect kept, the side that moved further leads,
// a size some scale makes exactly is that scale, within the limits 1 to 4.
TEST(PanelSizes, AHostsSizeBecomesTheNearestScaleWithTheAspectKept)
{
    struct Case {
        int width, height;
        double expected;
    };
    for (const Case& c : {Case {300, 100, 1.5}, Case {200, 150, 1.5}, Case {290, 150, 1.5}, Case {300, 149, 1.5},
                          Case {100, 50, 1.0}, Case {0, -5, 1.0}, Case {4000, 2000, 4.0}}) {
        EXPECT_DOUBLE_EQ(ScaleForHostSize(200, 100, c.width, c.height, 1.0, 1.0, 4.0), c.expected) << c.width;
    }
    EXPECT_DOUBLE_EQ(ScaleForHostSize(200, 100, 201, 100, 2.0, 1.0, 4.0), 1.005);  // back from 2
    EXPECT_DOUBLE_EQ(ScaleInsideHostSize(200, 100, 400, 150, 1.0, 4.0), 1.5);      // imposed: what fits inside
}

// Only a size the menu offers counts; a missing, unreadable or nonsense file, a
// folder in its place and a file too long to be settings all read as 100 %.
TEST(PanelSizes, TheSettingsFileKeepsTheMenusSizeAndNothingInItCanFail)
{
    for (const char* text : {"", "panel-size=", "panel-size=130", "panel-size=150%", "panel-size=-150",
                             " panel-size=150", "panel-size=99999999999999999999", "\x89PNG\r\n\x1a\n"})
        EXPECT_EQ(PanelSizeFromSettings(text), 100) << text;
    EXPECT_EQ(PanelSizeFromSettings("# a note\r\npanel-size=125\r\n"), 125);

    ScratchFolder folder;
    const std::string file = SettingsFile(folder.path().string(), "Maker", "Product");
    EXPECT_EQ(ReadPanelSize(file), 100);
    EXPECT_TRUE(WritePanelSize(file, 150));  // into the folders it makes
    EXPECT_TRUE(WritePanelSize(file, 200));  // over the old file
    EXPECT_FALSE(WritePanelSize(file, 130));
    EXPECT_EQ(ReadPanelSize(file), 200);
    EXPECT_EQ(vorla::test::FilesBelow(folder.path()), (Log {"Maker/Product.conf"}));
    vorla::test::WriteText(folder / "long.conf", "panel-size=150\n" + std::string(5000, '#'));
    EXPECT_EQ(ReadPanelSize(folder / "long.conf"), 100);
    EXPECT_EQ(ReadPanelSize(folder.path().string()), 100);
    EXPECT_FALSE(WritePanelSize(folder.path().string(), 150));
}

class PanelSizeMenu : public ::testing::Test {
protected:
    PanelSizeMenu()
    {
        gui.settingsRoot = settings.path().string();
        gui.addControl(new IBitmapControl(&plug, 0, 0, -1, StripOf(*background, 1), kMixReplace));
        gui.addControl(new IBitmapControl(&plug, 10, 10, kGain, StripOf(*knob, 1), kMixAlpha));
        gui.offerSizeMenu(true);
        gui.allocateSurface();
    }
    void TearDown() override { ExpectWholeGestures(gui, plug); }

    void Click(int x, int y, const MouseMods& mods = kLeft)
    {
        gui.onMouseDown(x, y, mods);
        gui.onMouseUp(x, y, mods);
    }
    void ClickItem(int index)
    {
        const PixelRect r = gui.sizeMenu().itemArea(index);
        Click(r.left + 10, r.top + 5);
    }
    // The items as "100* 125 ... 300-": ticked *, greyed -.
    std::string Items() const
    {
        std::string items;
        for (int i = 0; i < gui.sizeMenu().itemCount(); ++i) {
            const auto& item = gui.sizeMenu().item(i);
            items += std::to_string(item.percent) + (item.ticked ? "*" : "") + (item.enabled ? " " : "- ");
        }
        return items;
    }

    ScratchFolder settings;
    TestPlug plug;
    TestGraphics gui {plug, 400, 200};
    std::unique_ptr<LICE_MemBitmap> background = NumberedBitmap(400, 200), knob = NumberedBitmap(20, 20);
};

}  // namespace

// A right click where no parameter's control lies opens the menu there, moved to lie
// inside the panel; a click on an item takes the size, asks the host for it and
// remembers it, and the next editor opens at it.
TEST_F(PanelSizeMenu, ARightClickOnTheBackgroundOffersTheSizesAndAClickTakesOne)
{
    gui.onFrameTick();
    Click(390, 190, kRight);
    ASSERT_TRUE(gui.sizeMenu().isOpen());
    EXPECT_EQ(std::make_pair(gui.sizeMenu().area().right, gui.sizeMenu().area().bottom), std::make_pair(400, 200));
    EXPECT_EQ(Items(), "100* 125 150 175 200 250 300 ");
    EXPECT_EQ(gui.dirtyArea(), gui.sizeMenu().area());
    ClickItem(2);
    EXPECT_FALSE(gui.sizeMenu().isOpen());
    EXPECT_EQ(gui.surface()->Width(), 600);
    EXPECT_EQ(plug.host, (Log {"resized 600 300"}));
    TestGraphics next(plug, 400, 200);
    next.settingsRoot = settings.path().string();
    next.allocateSurface();
    EXPECT_EQ(next.scaledWidth(), 600);
}

// Greyed, and deaf to clicks: what does not fit the screen, and what would pass
// scale 4 (above 200 % on a screen of scale 2). A press outside closes the menu.
TEST_F(PanelSizeMenu, SizesThatCannotBeShownAreGreyedAndTakeNoClick)
{
    gui.screenWidth = gui.screenHeight = 1000;
    Click(100, 100, kRight);
    EXPECT_EQ(Items(), "100* 125 150 175 200 250 300- ");
    Click(0, 0);
    EXPECT_FALSE(gui.sizeMenu().isOpen());
    gui.screenWidth = 0;
    ASSERT_TRUE(gui.setScale(2.0));
    Click(100, 100, kRight);
    EXPECT_EQ(Items(), "100* 125 150 175 200 250- 300- ");
    ClickItem(5);
    EXPECT_TRUE(gui.sizeMenu().isOpen());
    EXPECT_TRUE(plug.host.empty());
}

// The opening press may be dragged onto an item and released there; the wheel does
// nothing while the menu is open. A right click on a parameter's control stays the
// host's, placed in the host's pixels.
TEST_F(PanelSizeMenu, APressDraggedOntoAnItemChoosesItAndParametersKeepTheHostsMenu)
{
    gui.onMouseDown(100, 10, kRight);
    const PixelRect item = gui.sizeMenu().itemArea(4);
    gui.onMouseWheel(item.left, item.top, MouseMods(), 1);
    gui.onMouseDrag(item.left, item.top, kRight);
    gui.onMouseUp(item.left, item.top, kRight);
    EXPECT_DOUBLE_EQ(gui.scale(), 2.0);
    plug.host.clear();
    Click(15, 15, kRight);
    EXPECT_FALSE(gui.sizeMenu().isOpen());
    EXPECT_EQ(plug.host, (Log {"menu 0 30 30"}));
}
