// The CLAP module's editor in a real Win32 window under Wine, opened as a Windows
// CLAP host opens it: create, set_scale, set_parent with a top-level window of the
// test's own; the window runs on the thread's message loop. Pixels are compared with
// the committed golden renders, and a drag sent as mouse messages must reach the
// host as one whole gesture through flush.
#include <gtest/gtest.h>

#include "ClapFixture.h"
#include "PanelImages.h"
#include "ParamIndex.h"
#include "WindowTestSupport.h"
#include "clap/ext/gui.h"

using namespace vorla;

namespace {

constexpr int kWidth = 796;
constexpr int kHeight = 189;

class ClapWindow : public ::testing::Test {
protected:
    HWND Open(double scale)
    {
        window = std::make_unique<wintest::HostWindow>(int(kWidth * scale), int(kHeight * scale));
        EXPECT_TRUE(gui->is_api_supported(clap->plugin(), CLAP_WINDOW_API_WIN32, false));
        EXPECT_FALSE(gui->is_api_supported(clap->plugin(), CLAP_WINDOW_API_X11, false));
        EXPECT_TRUE(gui->create(clap->plugin(), CLAP_WINDOW_API_WIN32, false));
        EXPECT_TRUE(gui->set_scale(clap->plugin(), scale));
        uint32_t width = 0, height = 0;
        EXPECT_TRUE(gui->get_size(clap->plugin(), &width, &height));
        EXPECT_EQ(width, uint32_t(kWidth * scale));
        clap_window_t parent {CLAP_WINDOW_API_WIN32, {}};
        parent.win32 = window->handle();
        EXPECT_TRUE(gui->set_parent(clap->plugin(), &parent));
        HWND editor = GetWindow(window->handle(), GW_CHILD);
        EXPECT_TRUE(editor && IsWindowVisible(editor));
        wintest::PumpFor(200);
        return editor;
    }
    void TearDown() override
    {
        gui->destroy(clap->plugin());  // without hide
        EXPECT_EQ(GetWindow(window->handle(), GW_CHILD), nullptr);
    }
    void ExpectShown(HWND editor, const std::string& golden)
    {
        const auto shown = wintest::CaptureWindow(editor);
        const LICE_MemBitmap* committed = paneltest::ReadGolden(golden);
        ASSERT_TRUE(committed) << golden;
        EXPECT_EQ(paneltest::CountDifferences(*shown, *committed), 0)
            << "see " << paneltest::WriteCapture(*shown, "clap-window-" + golden);
    }

    std::unique_ptr<claphost::ClapInstance> clap = test::NewClapInstance();
    const clap_plugin_gui_t* gui = clap->extension<clap_plugin_gui_t>(CLAP_EXT_GUI);
    std::unique_ptr<wintest::HostWindow> window;
};

}  // namespace

// High is 85 pixels high: 34 pixels of upward travel are a tenth of its range.
TEST_F(ClapWindow, ShowsTheGoldenPanelAndADragReachesTheHostAsOneGesture)
{
    HWND editor = Open(1.0);
    ExpectShown(editor, "panel-defaults.png");
    SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(557, 80));
    SendMessageA(editor, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(557, 46));
    SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(557, 46));
    EXPECT_GT(clap->flushRequests(), 0);
    clap->flush();
    EXPECT_EQ(test::GestureGrammarFault(test::SentEdits(*clap)), "");
    ASSERT_EQ(clap->sent().size(), 3u);
    EXPECT_EQ(clap->sent()[1].param, clap_id(kHigh));
    EXPECT_NEAR(clap->sent()[1].value, 0.6, 1e-12);

    EXPECT_TRUE(gui->hide(clap->plugin()));
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_TRUE(gui->show(clap->plugin()));
    EXPECT_TRUE(IsWindowVisible(editor));
    gui->destroy(clap->plugin());
    EXPECT_EQ(GetWindow(window->handle(), GW_CHILD), nullptr);
    editor = Open(1.0);  // and again
    EXPECT_TRUE(editor);
}

TEST_F(ClapWindow, TheHostsScaleShowsTheDoubleSizePanel) { ExpectShown(Open(2.0), "panel-defaults@2x.png"); }
