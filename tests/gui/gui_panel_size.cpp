// The panel's size: the sizes a host may give, the user's settings file, and the
// size menu on a headless editor of a test plug-in.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "IBitmapControl.h"
#include "TestFiles.h"

using namespace guitest;
using vorla::test::ReadText;
using vorla::test::ScratchFolder;
using vorla::test::WriteText;

namespace {

const MouseMods kLeft {true, false, false, false, false};
const MouseMods kRight {false, true, false, false, false};

// The panel's aspect kept, the side that moved further leads, within the limits;
// a size that some scale makes exactly is that scale.
TEST(PanelSizes, AHostsSizeBecomesTheNearestScaleWithTheAspectKept)
{
    struct Case {
        int width, height;
        double current, expected;
    };
    for (const Case& c : {Case {300, 100, 1.0, 1.5},    // the width moved
                          Case {200, 150, 1.0, 1.5},    // the height moved
                          Case {290, 150, 1.0, 1.5},    // the height moved further
                          Case {300, 149, 1.0, 1.5},    // 1.5 makes 300 x 150: the width leads
                          Case {201, 100, 2.0, 1.005},  // back from 2: the width moved further
                          Case {100, 50, 1.0, 1.0},     // below the smallest
                          Case {0, -5, 1.0, 1.0},       // nonsense
                          Case {4000, 2000, 1.0, 4.0}}) {
        EXPECT_DOUBLE_EQ(ScaleForHostSize(200, 100, c.width, c.height, c.current, 1.0, 4.0), c.expected)
            << c.width << " x " << c.height;
    }
    EXPECT_DOUBLE_EQ(ScaleForHostSize(200, 100, 100, 50, 1.0, 2.0, 1.5), 2.0);  // the smallest wins
}

TEST(PanelSizes, TheSettingsTextNamesOneOfTheMenusSizesOrItIsTheDefault)
{
    EXPECT_EQ(PanelSizeFromSettings(SettingsWithPanelSize(175)), 175);
    struct Case {
        const char* text;
        int percent;
    };
    for (const Case& c : {Case {"panel-size=250\n", 250}, Case {"# note\r\npanel-size=125\r\n", 125}, Case {"", 100},
                          Case {"panel-size=", 100}, Case {"panel-size=130", 100}, Case {"panel-size=150%", 100},
                          Case {"panel-size=-150", 100}, Case {"panel-size=99999999999999999999", 100},
                          Case {" panel-size=150", 100}, Case {"\x89PNG\r\n\x1a\n", 100}}) {
        EXPECT_EQ(PanelSizeFromSettings(c.text), c.percent) << c.text;
    }
}

// Written into folders it makes, replaced whole; a missing file, a folder in its
// place and a file too long to be settings all read as 100 %.
TEST(PanelSizes, TheSettingsFileKeepsTheSizeAndNothingInItCanFail)
{
    ScratchFolder folder;
    const std::string file = SettingsFile(folder.path().string(), "Maker", "Product");
    EXPECT_EQ(file, folder.path().string() + "/Maker/Product.conf");
    EXPECT_EQ(ReadPanelSize(file), 100);
    EXPECT_TRUE(WritePanelSize(file, 150));
    EXPECT_TRUE(WritePanelSize(file, 200));
    EXPECT_EQ(ReadPanelSize(file), 200);
    EXPECT_EQ(vorla::test::FilesBelow(folder.path()), (std::vector<std::string> {"Maker/Product.conf"}));
    EXPECT_FALSE(WritePanelSize(file, 130));
    EXPECT_EQ(ReadPanelSize(file), 200);

    WriteText(folder / "long.conf", "panel-size=150\n" + std::string(5000, '#'));
    EXPECT_EQ(ReadPanelSize(folder / "long.conf"), 100);
    EXPECT_EQ(ReadPanelSize(folder.path().string()), 100);  // a folder
    EXPECT_FALSE(WritePanelSize(folder.path().string(), 150));
    EXPECT_EQ(ReadPanelSize(""), 100);
    EXPECT_EQ(SettingsFile("", "Maker", "Product"), "");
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
    // The middle of an item of the open menu.
    std::pair<int, int> Item(int index) const
    {
        const PixelRect r = gui.sizeMenu().itemArea(index);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    std::string States() const
    {
        std::string states;
        for (int i = 0; i < gui.sizeMenu().itemCount(); ++i) {
            const auto& item = gui.sizeMenu().item(i);
            states += std::to_string(item.percent) + (item.ticked ? "*" : "") + (item.enabled ? " " : "- ");
        }
        return states;
    }

    ScratchFolder settings;
    TestPlug plug;
    TestGraphics gui {plug, 400, 200};
    std::unique_ptr<LICE_MemBitmap> background = NumberedBitmap(400, 200);
    std::unique_ptr<LICE_MemBitmap> knob = NumberedBitmap(20, 20);
};

}  // namespace

// A right click where no parameter's control lies opens the menu there (moved to
// lie inside the panel); a click on an item takes the size, asks the host for it
// and remembers it for the next editor, which opens at it.
TEST_F(PanelSizeMenu, ARightClickOnTheBackgroundOffersTheSizesAndAClickTakesOne)
{
    gui.onFrameTick();
    Click(390, 190, kRight);
    ASSERT_TRUE(gui.sizeMenu().isOpen());
    EXPECT_EQ(gui.sizeMenu().area().right, 400);
    EXPECT_EQ(gui.sizeMenu().area().bottom, 200);
    EXPECT_EQ(States(), "100* 125 150 175 200 250 300 ");
    EXPECT_EQ(gui.dirtyArea(), gui.sizeMenu().area());
    EXPECT_TRUE(plug.host.empty());

    const auto [x, y] = Item(2);
    Click(x, y);
    EXPECT_FALSE(gui.sizeMenu().isOpen());
    EXPECT_DOUBLE_EQ(gui.scale(), 1.5);
    EXPECT_EQ(plug.host, (std::vector<std::string> {"resized 600 300"}));
    EXPECT_EQ(gui.surface()->Width(), 600);
    EXPECT_EQ(ReadText(settings.path() / "Maker" / "Test.conf"), SettingsWithPanelSize(150));

    TestGraphics next(plug, 400, 200);
    next.settingsRoot = settings.path().string();
    next.allocateSurface();
    EXPECT_EQ(next.scaledWidth(), 600);
}

// Greyed: what does not fit the screen, and what would pass scale 4 (above 200 %
// on a screen of scale 2, where 100 % is ticked). A greyed item takes nothing.
TEST_F(PanelSizeMenu, SizesThatCannotBeShownAreGreyedAndTakeNoClick)
{
    gui.screenWidth = 1000;
    gui.screenHeight = 1000;
    Click(100, 100, kRight);
    EXPECT_EQ(States(), "100* 125 150 175 200 250 300- ");
    gui.onMouseDown(0, 0, kLeft);  // outside: closes the menu, and goes no further
    gui.onMouseUp(0, 0, kLeft);
    EXPECT_FALSE(gui.sizeMenu().isOpen());

    gui.screenWidth = 0;
    ASSERT_TRUE(gui.setScale(2.0));
    Click(100, 100, kRight);
    EXPECT_EQ(States(), "100* 125 150 175 200 250- 300- ");
    const auto [x, y] = Item(5);
    Click(x, y);
    EXPECT_TRUE(gui.sizeMenu().isOpen());
    EXPECT_DOUBLE_EQ(gui.scale(), 2.0);
    EXPECT_TRUE(plug.host.empty());
}

// The press that opened the menu may be dragged onto an item and released there;
// released where it opened, the menu stays. The wheel does nothing while it is open,
// a double click outside closes it as a press does, and a right click on a
// parameter's control stays the host's, at the host's pixels.
TEST_F(PanelSizeMenu, APressDraggedOntoAnItemChoosesItAndParametersKeepTheHostsMenu)
{
    gui.onMouseDown(100, 10, kRight);
    gui.onMouseUp(100, 10, kRight);
    ASSERT_TRUE(gui.sizeMenu().isOpen());
    gui.onMouseWheel(20, 20, MouseMods(), 1);
    gui.onMouseDblClick(20, 20, kLeft);
    EXPECT_FALSE(gui.sizeMenu().isOpen());
    EXPECT_TRUE(plug.host.empty());

    gui.onMouseDown(100, 10, kRight);
    const auto [x, y] = Item(4);
    gui.onMouseDrag(x, y, kRight);
    EXPECT_EQ(gui.sizeMenu().highlighted(), 4);
    gui.onMouseUp(x, y, kRight);
    EXPECT_DOUBLE_EQ(gui.scale(), 2.0);

    plug.host.clear();
    gui.onMouseDown(15, 15, kRight);
    gui.onMouseUp(15, 15, kRight);
    EXPECT_FALSE(gui.sizeMenu().isOpen());
    EXPECT_EQ(plug.host, (std::vector<std::string> {"menu 0 30 30"}));
}
