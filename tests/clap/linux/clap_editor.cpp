// The CLAP module's editor in real X11 windows, opened as a Linux CLAP host opens
// it: create, set_scale, set_parent with a top-level window of the test's own, the
// frame tick and the X connection driven by the host's timers only. Pixels are
// compared with the committed golden renders; a drag synthesized with XTest must
// reach the host as one whole gesture through flush. Runs on a virtual display.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "ClapFixture.h"
#include "HostWindow.h"
#include "PanelImages.h"
#include "ParamIndex.h"
#include "X11Capture.h"
#include "clap/ext/gui.h"

using namespace vorla;

namespace {

constexpr int kWidth = 796;
constexpr int kHeight = 189;

Window OnlyChild(Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window child = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && count == 1) child = children[0];
    if (children) XFree(children);
    return child;
}

class ClapEditor : public ::testing::Test {
protected:
    void Open(double scale)
    {
        std::string error;
        window = host::HostWindow::open(int(kWidth * scale), int(kHeight * scale), "VORLA CLAP test host", error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(gui->is_api_supported(plugin(), CLAP_WINDOW_API_X11, false));
        ASSERT_FALSE(gui->is_api_supported(plugin(), CLAP_WINDOW_API_X11, true));
        ASSERT_TRUE(gui->create(plugin(), CLAP_WINDOW_API_X11, false));
        EXPECT_TRUE(gui->set_scale(plugin(), scale));
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(gui->get_size(plugin(), &width, &height));
        EXPECT_EQ(width, uint32_t(kWidth * scale));
        EXPECT_EQ(height, uint32_t(kHeight * scale));
        clap_window_t parent {CLAP_WINDOW_API_X11, {}};
        parent.x11 = window->id();
        ASSERT_TRUE(gui->set_parent(plugin(), &parent));
        // Mapped on the server before any show: some hosts never call it.
        XWindowAttributes attributes {};
        ASSERT_TRUE(XGetWindowAttributes(display(), editorWindow(), &attributes));
        EXPECT_EQ(attributes.map_state, IsViewable);
        ASSERT_TRUE(Pump([&] { return paneltest::TakesInput(display(), editorWindow()); }, 3000));
    }
    void TearDown() override
    {
        gui->destroy(plugin());  // without hide
        EXPECT_EQ(clap->timerCount(), 0u);
        if (window) {
            EXPECT_EQ(OnlyChild(display(), window->id()), 0u);
        }
    }

    const clap_plugin_t* plugin() const { return clap->plugin(); }
    Display* display() const { return window->display(); }
    Window editorWindow() const { return OnlyChild(display(), window->id()); }
    // Runs the host's timers until `done` or `ms` pass.
    bool Pump(const std::function<bool()>& done, int ms)
    {
        XSync(display(), False);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            clap->runTimers();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void ExpectShows(const std::string& golden, const std::string& capture)
    {
        XSync(display(), False);
        const auto picture = paneltest::Capture(display(), editorWindow());
        ASSERT_TRUE(picture);
        const LICE_MemBitmap* expected = paneltest::ReadGolden(golden);
        ASSERT_TRUE(expected) << golden;
        EXPECT_EQ(paneltest::CountDifferences(*picture, *expected, 0xffffff), 0)
            << "see " << paneltest::WriteCapture(*picture, capture);
    }
    void MoveTo(int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display(), editorWindow(), DefaultRootWindow(display()), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display(), -1, rootX, rootY, CurrentTime);
    }
    void Button(bool press) { XTestFakeButtonEvent(display(), 1, press, CurrentTime); }
    std::unique_ptr<claphost::ClapInstance> clap = test::NewClapInstance();
    const clap_plugin_gui_t* gui = clap->extension<clap_plugin_gui_t>(CLAP_EXT_GUI);
    std::unique_ptr<host::HostWindow> window;
};

}  // namespace

// The drag of a knob by 20 pixels up turns High by 20 / (85 * 4): begin, the value,
// end, asked for by request_flush and taken by flush while nothing processes.
TEST_F(ClapEditor, ShowsTheGoldenPanelAndADragReachesTheHostAsOneGesture)
{
    Open(1.0);
    ExpectShows("panel-defaults.png", "clap-panel-defaults.png");
    MoveTo(557, 80);
    Button(true);
    MoveTo(557, 60);
    Button(false);
    ASSERT_TRUE(Pump([&] { return clap->flushRequests() > 0 && (clap->flush(), clap->sent().size() >= 3); }, 3000));
    EXPECT_EQ(test::GestureGrammarFault(test::SentEdits(*clap)), "");
    ASSERT_EQ(clap->sent().size(), 3u);
    EXPECT_EQ(clap->sent()[1].param, clap_id(kHigh));
    EXPECT_NEAR(clap->sent()[1].value, 0.5 + 20.0 / (85 * 4), 1e-12);

    EXPECT_TRUE(gui->hide(plugin()));
    XWindowAttributes attributes {};
    ASSERT_TRUE(XGetWindowAttributes(display(), editorWindow(), &attributes));
    EXPECT_EQ(attributes.map_state, IsUnmapped);
    EXPECT_TRUE(gui->show(plugin()));
    ASSERT_TRUE(XGetWindowAttributes(display(), editorWindow(), &attributes));
    EXPECT_EQ(attributes.map_state, IsViewable);

    // Closed without hide and opened again, in the same instance, after the host
    // set every parameter (the settings of the moved panel, as unit values).
    gui->destroy(plugin());
    EXPECT_EQ(clap->timerCount(), 0u);
    EXPECT_EQ(editorWindow(), 0u);
    window.reset();
    const auto* params = clap->extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    for (uint32_t i = 0; i < params->count(plugin()); ++i) {
        clap_param_info_t info {};
        ASSERT_TRUE(params->get_info(plugin(), i, &info));
        clap->queueValue(info.id, info.min_value + paneltest::kMovedUnits[info.id] * (info.max_value - info.min_value));
    }
    clap->flush();
    Open(1.0);
    ExpectShows("panel-moved.png", "clap-panel-moved.png");
}

TEST_F(ClapEditor, TheHostsScaleShowsTheDoubleSizePanel)
{
    Open(2.0);
    ExpectShows("panel-defaults@2x.png", "clap-panel-defaults@2x.png");
}

// An audio thread processes with the host automating every parameter (values in and
// out of range, NaN) while the editor opens, takes a drag and closes, five times:
// no fault under the sanitizers, and the host saw whole gestures.
TEST_F(ClapEditor, AnAutomatedAudioThreadRunsWhileTheEditorComesAndGoes)
{
    ASSERT_TRUE(clap->activate(48000.0, 64, 2));
    std::atomic<bool> stop {false};
    std::thread audio([&] {
        for (int n = 0; !stop; ++n) {
            for (clap_id param = 0; param < kParamCount; ++param)
                clap->queueValue(param, n % 11 == 0 ? std::nan("") : (n + int(param)) % 7 / 5.0 - 0.2);
            clap->process(64);
        }
    });
    for (int round = 0; round < 5; ++round) {
        Open(1.0);
        MoveTo(397, 100);
        Button(true);
        MoveTo(397, 60);
        Pump([] { return false; }, 50);
        gui->destroy(plugin());  // with the button still held
        Button(false);
        window.reset();
    }
    stop = true;
    audio.join();
    clap->flush();  // what the last edits asked for, if no block took them
    EXPECT_GT(clap->sent().size(), 0u);
    EXPECT_EQ(test::GestureGrammarFault(test::SentEdits(*clap)), "");
}

// The host may resize the window with the panel's aspect: adjust_size gives the
// nearest such size (1000 wide is 237.4 high) and set_size takes it, any other size
// answered false. The size menu's 200 % asks the host with request_resize.
TEST_F(ClapEditor, TheHostResizesWithTheAspectKeptAndTheSizeMenuAsksForItsSize)
{
    if (!std::getenv("XDG_CONFIG_HOME")) GTEST_SKIP() << "run by CTest, which gives the test settings of its own";
    Open(1.0);
    clap_gui_resize_hints_t hints {};
    ASSERT_TRUE(gui->can_resize(plugin()) && gui->get_resize_hints(plugin(), &hints));
    EXPECT_TRUE(hints.can_resize_horizontally && hints.can_resize_vertically && hints.preserve_aspect_ratio &&
                hints.aspect_ratio_width == 796 && hints.aspect_ratio_height == 189);
    uint32_t width = 1000, height = 189;
    ASSERT_TRUE(gui->adjust_size(plugin(), &width, &height));
    EXPECT_EQ(height, 237u);
    EXPECT_TRUE(gui->set_size(plugin(), width, height));
    XWindowAttributes attributes {};
    ASSERT_TRUE(XGetWindowAttributes(display(), editorWindow(), &attributes));
    EXPECT_EQ(std::make_pair(attributes.width, attributes.height), std::make_pair(1000, 237));
    EXPECT_FALSE(gui->set_size(plugin(), 796, 190));
    EXPECT_TRUE(gui->set_size(plugin(), 796, 189));

    MoveTo(470, 20);
    XTestFakeButtonEvent(display(), 3, True, CurrentTime);
    XTestFakeButtonEvent(display(), 3, False, CurrentTime);
    Pump([] { return false; }, 100);
    MoveTo(510, 111);  // the fifth size of the menu opened at (470, 20)
    Button(true);
    Button(false);
    ASSERT_TRUE(Pump([&] { return !clap->resizeRequests().empty(); }, 3000));
    EXPECT_EQ(clap->resizeRequests(), (std::vector<std::pair<uint32_t, uint32_t>> {{1592, 378}}));
    std::filesystem::remove(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Quillmarsh" / "VORLA.conf");
}
