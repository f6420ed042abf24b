// The built module's editor in real X11 windows, opened as a Linux host opens it:
// createView, setFrame with a frame that lends the host's run loop, and attached
// with a top-level window of the test's own. Pixels are read back from the server
// and compared with the committed golden renders; input is synthesized with XTest
// and must reach the host as the same edits the editor's own gesture tests expect.
// Runs on a virtual display (xvfb-run).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ContextMenu.h"
#include "GestureGrammar.h"
#include "HostWindow.h"
#include "PanelImages.h"
#include "PluginFixture.h"
#include "RunLoopFrame.h"
#include "X11Capture.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

using namespace Steinberg;
using namespace vorla;
using namespace paneltest;
using EditKind = host::ComponentHandler::EditKind;

namespace {

constexpr int kWidth = 796;
constexpr int kHeight = 189;
constexpr int kWait = 3000;  // ms; every wait ends as soon as its condition holds

std::vector<Window> ChildrenOf(Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) result.assign(children, children + count);
    if (children) XFree(children);
    return result;
}

// The window has no alpha to compare.
constexpr LICE_pixel kColour = 0xffffff;

// One plug-in instance with its view open in a top-level window of its own, of
// `windowScale` times the panel's size.
struct OpenEditor {
    std::unique_ptr<host::PluginInstance> plugin = test::PreparedInstance(44100.0, 64, Vst::kSample32);
    IPtr<host::ContextMenuHandler> handler = owned(new host::ContextMenuHandler);
    std::unique_ptr<host::HostWindow> window;
    IPtr<IPlugView> view;

    explicit OpenEditor(IPlugFrame* frame, int windowScale = 1)
    {
        std::string error;
        window = host::HostWindow::open(kWidth * windowScale, kHeight * windowScale, "VORLA test host", error);
        if (!window) {
            ADD_FAILURE() << error;
            return;
        }
        plugin->controller()->setComponentHandler(handler);
        view = owned(plugin->controller()->createView("editor"));
        EXPECT_EQ(view->setFrame(frame), kResultOk);
        EXPECT_EQ(view->attached(window->parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
    }
    ~OpenEditor()
    {
        if (view) view->removed();
        view = nullptr;
        plugin->controller()->setComponentHandler(nullptr);
    }

    Display* display() const { return window->display(); }
    // The editor's window: the one child of the host's window.
    Window editorWindow() const
    {
        const std::vector<Window> children = ChildrenOf(display(), window->id());
        return children.size() == 1 ? children[0] : 0;
    }
    std::size_t editorWindows() const { return ChildrenOf(display(), window->id()).size(); }
    double value(int param) const { return plugin->controller()->getParamNormalized(Vst::ParamID(param)); }
};

class X11Editor : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void Open(int windowScale = 1)
    {
        editor = std::make_unique<OpenEditor>(frame, windowScale);
        ASSERT_TRUE(editor->window && editor->editorWindow());
        ASSERT_TRUE(frame->runUntil([&] { return TakesInput(editor->display(), editor->editorWindow()); }, kWait));
    }
    // Whatever a test did, the host saw whole gestures once the view closed.
    void TearDown() override
    {
        if (editor->view) editor->view->removed();
        EXPECT_EQ(test::GestureGrammarFault(Edits()), "");
    }

    void ExpectShows(OpenEditor& shown, const std::string& golden, const std::string& capture)
    {
        XSync(shown.display(), False);
        const auto picture = Capture(shown.display(), shown.editorWindow());
        ASSERT_TRUE(picture);
        const LICE_MemBitmap* expected = ReadGolden(golden);
        ASSERT_TRUE(expected) << golden;
        EXPECT_EQ(CountDifferences(*picture, *expected, kColour), 0) << "see " << WriteCapture(*picture, capture);
    }

    // --- synthesized input at editor coordinates
    void MoveTo(int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        Display* display = editor->display();
        XTranslateCoordinates(display, editor->editorWindow(), DefaultRootWindow(display), x, y, &rootX, &rootY,
                              &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    }
    void Button(unsigned int button, bool press)
    {
        XTestFakeButtonEvent(editor->display(), button, press, CurrentTime);
    }
    void Click(int x, int y, unsigned int button = 1)
    {
        MoveTo(x, y);
        Button(button, true);
        Button(button, false);
    }
    void Key(KeySym key, bool press)
    {
        XTestFakeKeyEvent(editor->display(), XKeysymToKeycode(editor->display(), key), press, CurrentTime);
    }
    // Lets the editor handle everything sent so far until the host saw `edits` edits.
    bool HostSees(std::size_t edits)
    {
        XSync(editor->display(), False);
        return frame->runUntil([&] { return editor->handler->edits().size() >= edits; }, kWait);
    }
    const std::vector<host::ComponentHandler::Edit>& Edits() const { return editor->handler->edits(); }
    void ExpectGesture(std::size_t first, int param, double value)
    {
        ASSERT_GE(Edits().size(), first + 3);
        EXPECT_EQ(Edits()[first].kind, EditKind::Begin);
        EXPECT_EQ(Edits()[first + 1].kind, EditKind::Perform);
        EXPECT_NEAR(Edits()[first + 1].value, value, 1e-12);
        EXPECT_EQ(Edits()[first + 2].kind, EditKind::End);
        for (std::size_t i = first; i < first + 3; ++i) EXPECT_EQ(Edits()[i].id, Vst::ParamID(param));
    }

    IPtr<host::RunLoopFrame> frame = owned(new host::RunLoopFrame);
    std::unique_ptr<OpenEditor> editor;
};

}  // namespace

TEST_F(X11Editor, AnEmbeddedChildOfThePanelsSizeShowsTheGoldenPanel)
{
    XWindowAttributes attributes {};
    ASSERT_TRUE(XGetWindowAttributes(editor->display(), editor->editorWindow(), &attributes));
    EXPECT_EQ(attributes.width, kWidth);
    EXPECT_EQ(attributes.height, kHeight);
    EXPECT_EQ(attributes.map_state, IsViewable);

    // XEmbed: version 0, mapped.
    const Atom info = XInternAtom(editor->display(), "_XEMBED_INFO", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(editor->display(), editor->editorWindow(), info, 0, 2, False, info, &type, &format,
                                 &count, &after, &data),
              Success);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(reinterpret_cast<long*>(data)[0], 0);
    EXPECT_EQ(reinterpret_cast<long*>(data)[1], 1);
    XFree(data);

    EXPECT_EQ(frame->timerCount(), 1u);
    EXPECT_EQ(frame->handlerCount(), 1u);
    ExpectShows(*editor, "panel-defaults.png", "x11-panel-defaults.png");
}

TEST_F(X11Editor, HostAutomationReachesTheWindowOnTheNextTicks)
{
    auto changes = owned(new host::ParameterChanges);
    for (int param = 0; param < int(std::size(kMovedUnits)); ++param)
        changes->add(Vst::ParamID(param), 0, kMovedUnits[param]);
    host::AudioBlock block(2, 64, Vst::kSample32);
    test::ProcessBlock(*editor->plugin, block, 64, changes);
    frame->runFor(100);
    ExpectShows(*editor, "panel-moved.png", "x11-panel-moved.png");
}

TEST_F(X11Editor, DraggingAKnobMovesItByTheDistanceOverFourHeights)
{
    // High is 85 pixels high: 34 pixels up are a tenth of its range.
    MoveTo(557, 80);
    Button(1, true);
    MoveTo(557, 46);
    Button(1, false);
    ASSERT_TRUE(HostSees(3));
    ExpectGesture(0, ParamIndex::kHigh, 0.6);
    EXPECT_NEAR(editor->value(ParamIndex::kHigh), 0.6, 1e-12);

    // Mid (99 pixels high) with Shift held: ten times finer.
    Key(XK_Shift_L, true);
    MoveTo(397, 100);
    Button(1, true);
    MoveTo(397, 1);
    Button(1, false);
    Key(XK_Shift_L, false);
    ASSERT_TRUE(HostSees(6));
    ExpectGesture(3, ParamIndex::kMid, 0.525);
}

TEST_F(X11Editor, EachWheelStepIsANotchAndControlMakesItFiner)
{
    MoveTo(276, 123);  // Low Atten, at 0
    for (int i = 0; i < 3; ++i) Click(276, 123, 4);
    ASSERT_TRUE(HostSees(9));  // each notch a whole edit
    ExpectGesture(6, ParamIndex::kLowAtten, 0.03);
    Key(XK_Control_L, true);
    for (int i = 0; i < 3; ++i) Click(276, 123, 4);
    Key(XK_Control_L, false);
    ASSERT_TRUE(HostSees(18));
    ExpectGesture(15, ParamIndex::kLowAtten, 0.033);
    Click(276, 123, 5);
    ASSERT_TRUE(HostSees(21));
    ExpectGesture(18, ParamIndex::kLowAtten, 0.023);
}

TEST_F(X11Editor, AClickOnBypassTogglesItAndTheHostSeesTheWholeEdit)
{
    Click(399, 175);
    ASSERT_TRUE(HostSees(3));
    ExpectGesture(0, ParamIndex::kBypass, 1.0);
    EXPECT_EQ(editor->value(ParamIndex::kBypass), 1.0);
}

TEST_F(X11Editor, ADoubleClickRestoresTheKnobsDefault)
{
    MoveTo(557, 80);
    for (int i = 0; i < 20; ++i) Click(557, 80, 4);  // High from 0.5 to 0.7
    ASSERT_TRUE(HostSees(60));
    Click(557, 80);
    Click(557, 80);
    // The first click is a gesture without a value; the second press is the
    // double-click, whose default is a whole gesture of its own.
    ASSERT_TRUE(HostSees(65));
    ExpectGesture(62, ParamIndex::kHigh, 0.5);
    frame->runFor(50);
    EXPECT_EQ(Edits().size(), 65u);  // the release ends nothing
    EXPECT_EQ(editor->value(ParamIndex::kHigh), 0.5);
}

TEST_F(X11Editor, ARightClickOnAKnobOpensTheHostsMenuForItsParameter)
{
    Click(717, 80, 3);  // LPF
    XSync(editor->display(), False);
    ASSERT_TRUE(frame->runUntil([&] { return !editor->handler->requests().empty(); }, kWait));
    const auto& request = editor->handler->requests()[0];
    EXPECT_EQ(request.view, editor->view.get());
    ASSERT_TRUE(request.hasParam);
    EXPECT_EQ(request.param, Vst::ParamID(ParamIndex::kLpf));
    ASSERT_EQ(request.menu->popups().size(), 1u);
    EXPECT_EQ(request.menu->popups()[0].x, 717);
    EXPECT_EQ(request.menu->popups()[0].y, 80);
    frame->runFor(50);
    EXPECT_TRUE(Edits().empty());
}

TEST_F(X11Editor, KeysNoControlTakesGoOnToTheHostsWindow)
{
    XSelectInput(editor->display(), editor->window->id(), StructureNotifyMask | KeyPressMask);
    MoveTo(100, 100);
    Key(XK_q, true);
    Key(XK_q, false);
    Key(XK_F1, true);
    Key(XK_F1, false);
    XSync(editor->display(), False);
    std::vector<KeySym> received;
    frame->runUntil(
        [&] {
            XSync(editor->display(), False);
            XEvent event;
            while (XCheckTypedWindowEvent(editor->display(), editor->window->id(), KeyPress, &event))
                received.push_back(XLookupKeysym(&event.xkey, 0));
            return received.size() >= 2;
        },
        kWait);
    EXPECT_EQ(received, (std::vector<KeySym> {XK_q, XK_F1}));
}

// An embedding socket (GTK's, in Ardour) hands each key down as a sent event and
// passes on whatever comes back: it must see each key once, whoever had the focus.
TEST_F(X11Editor, AHostThatHandsKeysDownSeesEachKeyOnce)
{
    Display* display = editor->display();
    const Window socket = editor->window->id();
    XSelectInput(display, socket, StructureNotifyMask | KeyPressMask);
    for (const Window focus : {socket, editor->editorWindow()}) {
        int seen = 0;
        XSetInputFocus(display, focus, RevertToParent, CurrentTime);
        Key(XK_q, true);
        Key(XK_q, false);
        frame->runUntil(
            [&] {
                XSync(display, False);
                for (XEvent key; XCheckTypedWindowEvent(display, socket, KeyPress, &key); ++seen) {
                    key.xkey.window = editor->editorWindow();
                    XSendEvent(display, key.xkey.window, False, NoEventMask, &key);
                }
                return seen > 1;
            },
            500);
        EXPECT_EQ(seen, 1) << (focus == socket ? "socket" : "editor") << " focused";
        XEvent left;
        EXPECT_FALSE(XCheckTypedWindowEvent(display, socket, KeyPress, &left));
    }
}

TEST_F(X11Editor, TheWebLinkOpensTheProductPageThroughXdgOpen)
{
    // A stand-in for xdg-open first on PATH, which writes down what it was given.
    const std::filesystem::path folder = std::filesystem::path(VORLA_TEST_TEMP) / "fake-xdg-open";
    std::filesystem::create_directories(folder);
    const std::filesystem::path opened = folder / "opened.txt";
    std::filesystem::remove(opened);
    {
        std::ofstream script(folder / "xdg-open");
        script << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << opened.string() << ".tmp\" && mv \"" << opened.string()
               << ".tmp\" \"" << opened.string() << "\"\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
    Click(790, 180);
    XSync(editor->display(), False);
    const bool launched = frame->runUntil([&] { return std::filesystem::exists(opened); }, kWait);
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(launched);
    std::ifstream file(opened);
    const std::string url((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PFactoryInfo info {};
    ASSERT_EQ(test::Module().factory()->getFactoryInfo(&info), kResultOk);
    EXPECT_EQ(url, info.url);
    EXPECT_TRUE(Edits().empty());
}

TEST_F(X11Editor, ClosesAndReopensLeavingNoWindowTimerOrHandler)
{
    EXPECT_EQ(editor->view->removed(), kResultOk);
    EXPECT_EQ(editor->editorWindows(), 0u);
    EXPECT_TRUE(frame->empty());

    ASSERT_EQ(editor->view->attached(editor->window->parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_EQ(editor->editorWindows(), 1u);
    frame->runFor(100);
    ExpectShows(*editor, "panel-defaults.png", "x11-panel-reopened.png");
    Click(399, 175);
    ASSERT_TRUE(HostSees(3));
    ExpectGesture(0, ParamIndex::kBypass, 1.0);

    EXPECT_EQ(editor->view->removed(), kResultOk);
    EXPECT_EQ(editor->editorWindows(), 0u);
    EXPECT_TRUE(frame->empty());
}

TEST_F(X11Editor, TwoEditorsRunSideBySideOnOneLoop)
{
    OpenEditor second(frame);
    ASSERT_TRUE(second.editorWindow());
    XMoveWindow(second.display(), second.window->id(), 0, 300);  // both in view
    XSync(second.display(), False);
    EXPECT_EQ(frame->timerCount(), 2u);
    EXPECT_EQ(frame->handlerCount(), 2u);
    frame->runFor(100);
    ExpectShows(*editor, "panel-defaults.png", "x11-panel-first-of-two.png");
    ExpectShows(second, "panel-defaults.png", "x11-panel-second-of-two.png");

    EXPECT_EQ(second.view->removed(), kResultOk);
    EXPECT_EQ(frame->timerCount(), 1u);
    Click(399, 175);  // the first editor still works
    ASSERT_TRUE(HostSees(3));
    EXPECT_TRUE(second.handler->edits().empty());
    EXPECT_EQ(editor->view->removed(), kResultOk);
    EXPECT_TRUE(frame->empty());
}

TEST_F(X11Editor, ReleasingTheViewWithoutRemovedClosesEverything)
{
    editor->view = nullptr;
    EXPECT_EQ(editor->editorWindows(), 0u);
    EXPECT_TRUE(frame->empty());
}

TEST_F(X11Editor, AHostThatDestroysItsWindowFirstCanStillRemoveTheView)
{
    EXPECT_EQ(editor->view->removed(), kResultOk);
    Display* display = editor->display();
    const Window parent = XCreateSimpleWindow(display, editor->window->id(), 0, 0, kWidth, kHeight, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);
    ASSERT_EQ(editor->view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultOk);
    MoveTo(557, 80);
    Button(1, true);  // a gesture under way when the window goes
    ASSERT_TRUE(HostSees(1));
    XDestroyWindow(display, parent);
    Button(1, false);
    XSync(display, False);
    frame->runFor(100);
    EXPECT_EQ(editor->view->removed(), kResultOk);
    EXPECT_TRUE(frame->empty());
    ASSERT_EQ(Edits().size(), 2u);  // the gesture ended for the host all the same
    EXPECT_EQ(Edits()[1].kind, EditKind::End);
}

TEST_F(X11Editor, AParentThatIsNoWindowOpensNothing)
{
    EXPECT_EQ(editor->view->removed(), kResultOk);
    Display* display = editor->display();
    const Window gone = XCreateSimpleWindow(display, editor->window->id(), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    XSync(display, False);
    EXPECT_EQ(editor->view->attached(reinterpret_cast<void*>(gone), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(editor->editorWindows(), 0u);
    EXPECT_TRUE(frame->empty());
}

// The editor at a display scale: a window of the scaled size showing the 2x panel,
// pointer positions divided by the scale.
class X11EditorAtScale : public X11Editor {
protected:
    void SetUp() override {}  // each test opens the editor itself
    void ExpectAsked(const std::vector<std::pair<int, int>>& sizes)
    {
        std::vector<std::pair<int, int>> asked;
        for (const auto& resize : frame->resizes()) asked.emplace_back(resize.size.getWidth(), resize.size.getHeight());
        EXPECT_EQ(asked, sizes);
    }
};

// Factors while the window is open resize it and ask the host for each new size
// (1 changes nothing). At 2 it shows the 2x golden (of 1592 x 378), and a drag of
// 40 pixels (20 panel units) turns High by 20 / (85 * 4), as 20 pixels do at 1.
TEST_F(X11EditorAtScale, TheHostsFactorResizesTheOpenWindowAndDividesPositions)
{
    Open(2);
    FUnknownPtr<IPlugViewContentScaleSupport> scaling(editor->view);
    for (float factor : {1.0f, 2.0f, 1.5f, 2.0f}) EXPECT_EQ(scaling->setContentScaleFactor(factor), kResultOk);
    ExpectAsked({{1592, 378}, {1194, 284}, {1592, 378}});
    ExpectShows(*editor, "panel-defaults@2x.png", "x11-panel-defaults@2x.png");
    MoveTo(1114, 160);
    Button(1, true);
    MoveTo(1114, 120);
    Button(1, false);
    ASSERT_TRUE(HostSees(3));
    ExpectGesture(0, ParamIndex::kHigh, 0.5 + 20.0 / (85 * 4));
}

// With no host factor the window takes the desktop's Xft.dpi and asks the host for
// the size it chose.
TEST_F(X11EditorAtScale, WithoutAHostFactorTheDesktopsXftDpiSetsTheScale)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    const char resources[] = "Xft.dpi:\t192\n";
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources), int(sizeof resources - 1));
    XSync(display, False);
    Open(2);
    XDeleteProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
    XCloseDisplay(display);
    ExpectAsked({{1592, 378}});
    ExpectShows(*editor, "panel-defaults@2x.png", "x11-panel-xft-dpi-192.png");
}

// A host without a run loop: the window is painted when it opens, and the server
// repaints it from the panel's pixmap when it is exposed again.
TEST(X11EditorWithoutRunLoop, PaintsWhenOpenedAndWhenExposed)
{
    auto plainFrame = owned(new host::PlugFrame);
    OpenEditor editor(plainFrame);
    ASSERT_TRUE(editor.editorWindow());
    XSync(editor.display(), False);
    const LICE_MemBitmap* expected = ReadGolden("panel-defaults.png");
    ASSERT_TRUE(expected);
    auto shown = Capture(editor.display(), editor.editorWindow());
    ASSERT_TRUE(shown);
    EXPECT_EQ(CountDifferences(*shown, *expected, kColour), 0)
        << "see " << WriteCapture(*shown, "x11-panel-no-loop.png");

    XUnmapWindow(editor.display(), editor.window->id());
    XSync(editor.display(), False);
    XMapWindow(editor.display(), editor.window->id());
    XSync(editor.display(), False);
    shown = Capture(editor.display(), editor.editorWindow());
    ASSERT_TRUE(shown);
    EXPECT_EQ(CountDifferences(*shown, *expected, kColour), 0)
        << "see " << WriteCapture(*shown, "x11-panel-no-loop-exposed.png");
}

// The size menu in a real window: a right click on the background shows it over
// the panel, a click on 150 % resizes the window, asks the host for the size and
// shows the 150 % panel.
TEST_F(X11EditorAtScale, TheSizeMenuResizesTheWindowAndAsksTheHost)
{
    const char* settings = std::getenv("XDG_CONFIG_HOME");
    if (!settings) GTEST_SKIP() << "run by CTest, which gives the test settings of its own";
    Open(3);
    const auto windowSize = [&] {
        XWindowAttributes attributes {};
        XGetWindowAttributes(editor->display(), editor->editorWindow(), &attributes);
        return std::make_pair(attributes.width, attributes.height);
    };
    Click(470, 20, 3);
    XSync(editor->display(), False);
    frame->runFor(100);
    ExpectShows(*editor, "panel-size-menu.png", "x11-panel-size-menu.png");
    Click(510, 79);  // the third size of the menu opened at (470, 20)
    XSync(editor->display(), False);
    ASSERT_TRUE(frame->runUntil([&] { return windowSize().first == 1194; }, kWait));
    EXPECT_EQ(windowSize().second, 284);
    ExpectAsked({{1194, 284}});
    frame->runFor(100);
    ExpectShows(*editor, "panel-defaults@1.5x.png", "x11-panel-defaults@1.5x.png");
    std::filesystem::remove(std::filesystem::path(settings) / "Quillmarsh" / "VORLA.conf");
}
