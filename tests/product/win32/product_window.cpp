// The product's editor in a real window under Wine, opened as a host opens it: the
// module's factory makes the plug-in, the host asks for the "editor" view, gives it
// a frame and attaches it to a top-level window of its own as "HWND". What the
// window shows is read back from the screen and held to the committed renders;
// synthesized messages edit parameters through the host's component handler.
#include <gtest/gtest.h>

#include "AudioBlock.h"
#include "ContextMenu.h"
#include "GestureGrammar.h"
#include "HostedEffect.h"
#include "IGraphicsWin.h"
#include "PanelImages.h"
#include "PanelLayout.h"
#include "ParamIndex.h"
#include "ParameterChanges.h"
#include "PlugFrame.h"
#include "PluginInstance.h"
#include "TestFiles.h"
#include "WindowTestSupport.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

using namespace Steinberg;
using namespace vorla;
using EditKind = host::ComponentHandler::EditKind;

namespace {

class RecordingLauncher : public BrowserLauncher {
public:
    explicit RecordingLauncher(std::vector<std::string>& opened) : opened_(opened) {}
    bool openPage(void*, const char* url) override
    {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

// One plug-in instance of the module with its host: handler, frame and window (of
// `windowScale` times the panel's size).
struct HostedPlugin {
    HostedPlugin(IPluginFactory* factory, int screenX, int windowScale = 1)
        : window(kPanelWidth * windowScale, kPanelHeight * windowScale, screenX, 0)
    {
        instance = paneltest::HostedEffect(factory, "Window test host", handler);
        editor = dynamic_cast<IGraphicsWin*>(dynamic_cast<IPlugBase&>(*instance->controller()).Editor());
        if (!editor) {
            ADD_FAILURE() << "the product's editor is not the Win32 one";
            std::abort();
        }
    }
    ~HostedPlugin()
    {
        view = nullptr;
        instance->controller()->setComponentHandler(nullptr);
    }

    // Opens the editor view in the host's window, with the host's display scale
    // when one is given; the editor's window.
    HWND Open(float hostScale = 0.0f)
    {
        view = owned(instance->controller()->createView("editor"));
        EXPECT_TRUE(view);
        EXPECT_EQ(view->setFrame(frame), kResultOk);
        if (hostScale > 0.0f) {
            EXPECT_EQ(FUnknownPtr<IPlugViewContentScaleSupport>(view)->setContentScaleFactor(hostScale), kResultOk);
        }
        EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
        EXPECT_EQ(view->attached(window.handle(), kPlatformTypeHWND), kResultOk);
        return static_cast<HWND>(editor->windowHandle());
    }

    wintest::HostWindow window;
    IPtr<host::ContextMenuHandler> handler = owned(new host::ContextMenuHandler);
    IPtr<host::PlugFrame> frame = owned(new host::PlugFrame);
    std::unique_ptr<host::PluginInstance> instance;
    IPtr<IPlugView> view;
    IGraphicsWin* editor = nullptr;
};

class PanelWindow : public ::testing::Test {
protected:
    explicit PanelWindow(int windowScale = 1, float hostScale = 0.0f)
        : plugin(factory, 0, windowScale), window(plugin.Open(hostScale))
    {
    }
    LRESULT Send(UINT message, WPARAM wParam, int x, int y)
    {
        return SendMessageA(window, message, wParam, MAKELPARAM(x, y));
    }
    void Tick() { SendMessageA(window, WM_TIMER, IGraphicsWin::kFrameTimerId, 0); }
    // Compares what the window shows with a committed render; keeps a capture when they differ.
    void ExpectShown(const std::string& golden)
    {
        const auto shown = wintest::CaptureWindow(window);
        const LICE_MemBitmap* committed = paneltest::ReadGolden(golden);
        ASSERT_TRUE(committed) << golden;
        EXPECT_EQ(paneltest::CountDifferences(*shown, *committed), 0)
            << "see " << paneltest::WriteCapture(*shown, "window-" + golden);
    }

    // Whatever a test did, the host saw whole gestures once the view closed.
    void TearDown() override
    {
        if (plugin.view) plugin.view->removed();
        EXPECT_EQ(test::GestureGrammarFault(plugin.handler->edits()), "");
    }

    IPtr<IPluginFactory> factory = owned(GetPluginFactory());
    HostedPlugin plugin;
    HWND window;
};

// A host's scale 2 given before the window opens: a window of twice the size showing
// the 2x panel, mouse positions halved.
class PanelWindowAtScaleTwo : public PanelWindow {
protected:
    PanelWindowAtScaleTwo() : PanelWindow(2, 2.0f) {}
};

// At scale 1 in a host window with room for larger sizes.
class PanelWindowWithRoom : public PanelWindow {
protected:
    PanelWindowWithRoom() : PanelWindow(2) {}
};

}  // namespace

TEST_F(PanelWindow, TheFirstTickPaintsTheWholePanelAsCommitted)
{
    ASSERT_TRUE(window);
    EXPECT_EQ(GetParent(window), plugin.window.handle());
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 796);
    EXPECT_EQ(client.bottom, 189);
    Tick();
    EXPECT_TRUE(plugin.editor->dirtyArea().isEmpty());
    ExpectShown("panel-defaults.png");
}

TEST_F(PanelWindow, HostAutomationShowsOnTheFollowingTicks)
{
    host::AudioBlock block {2, 64, Vst::kSample32};
    auto changes = owned(new host::ParameterChanges);
    for (int param = 0; param < int(std::size(paneltest::kMovedUnits)); ++param)
        changes->add(Vst::ParamID(param), 0, paneltest::kMovedUnits[param]);
    EXPECT_EQ(plugin.instance->process(block.processData(64, changes)), kResultOk);
    EXPECT_TRUE(wintest::PumpUntil([&] { return plugin.editor->dirtyArea().isEmpty(); }));
    ExpectShown("panel-moved.png");
}

TEST_F(PanelWindow, MouseMessagesEditParametersThroughTheHostsHandler)
{
    const auto& edits = plugin.handler->edits();
    // High is 85 pixels high: 34 pixels of upward travel are a tenth of its range.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 557, 80);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 557, 46);
    Send(WM_LBUTTONUP, 0, 557, 46);
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].kind, EditKind::Begin);
    EXPECT_EQ(edits[1].kind, EditKind::Perform);
    EXPECT_NEAR(edits[1].value, 0.6, 1e-12);
    EXPECT_EQ(edits[2].kind, EditKind::End);
    for (const auto& edit : edits) EXPECT_EQ(edit.id, Vst::ParamID(kHigh));

    // A double-click restores the default in a whole edit; its release ends nothing.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 557, 80);
    Send(WM_LBUTTONUP, 0, 557, 80);
    ASSERT_EQ(edits.size(), 6u);
    EXPECT_EQ(edits[4].kind, EditKind::Perform);
    EXPECT_EQ(edits[4].value, 0.5);

    // Three notches on Mid in one wheel message, one edit; the wheel reports
    // screen coordinates.
    RECT screen;
    GetWindowRect(window, &screen);
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 360), MAKELPARAM(screen.left + 397, screen.top + 85));
    ASSERT_EQ(edits.size(), 9u);
    EXPECT_EQ(edits[7].id, Vst::ParamID(kMid));
    EXPECT_NEAR(edits[7].value, 0.53, 1e-12);

    // A right press on LPF asks the host for its menu there; nothing is edited.
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 717, 80);
    ASSERT_EQ(plugin.handler->requests().size(), 1u);
    const auto& request = plugin.handler->requests()[0];
    EXPECT_EQ(request.view, plugin.view.get());
    EXPECT_EQ(request.param, Vst::ParamID(kLpf));
    ASSERT_EQ(request.menu->popups().size(), 1u);
    EXPECT_EQ(request.menu->popups()[0].x, 717);
    EXPECT_EQ(request.menu->popups()[0].y, 80);
    EXPECT_EQ(edits.size(), 9u);

    // No control takes keys: the host's window sees them.
    Send(WM_KEYDOWN, 'Q', 0, 1);
    EXPECT_EQ(plugin.window.keys(), std::vector<std::string> {"keydown 81"});
}

TEST_F(PanelWindow, AClickOnTheWebLinkHandsTheProductPageToTheLauncher)
{
    std::vector<std::string> opened;
    plugin.editor->setBrowserLauncher(std::make_unique<RecordingLauncher>(opened));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 790, 180);
    Send(WM_LBUTTONUP, 0, 790, 180);
    PFactoryInfo info {};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_EQ(opened, std::vector<std::string> {info.url});
    EXPECT_TRUE(plugin.handler->edits().empty());
}

TEST_F(PanelWindow, RemovedClosesTheWindowAndASecondAttachReopensIt)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 557, 80);  // a gesture under way ends with the window
    EXPECT_EQ(plugin.view->removed(), kResultOk);
    ASSERT_EQ(plugin.handler->edits().size(), 2u);
    EXPECT_EQ(plugin.handler->edits()[1].kind, EditKind::End);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(plugin.editor->hasWindow());
    EXPECT_FALSE(wintest::EditorClassRegistered());

    EXPECT_EQ(plugin.view->attached(plugin.window.handle(), kPlatformTypeHWND), kResultOk);
    window = static_cast<HWND>(plugin.editor->windowHandle());
    ASSERT_TRUE(IsWindow(window));
    Tick();
    ExpectShown("panel-defaults.png");
}

TEST_F(PanelWindow, AViewReleasedWithoutRemovedLeavesNoWindowTimerOrClass)
{
    plugin.view = nullptr;
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(plugin.editor->hasWindow());
    EXPECT_FALSE(wintest::EditorClassRegistered());
    wintest::PumpFor(100);
    MSG timer;
    EXPECT_FALSE(PeekMessageA(&timer, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

TEST_F(PanelWindow, TwoEditorsShareTheWindowClassUntilTheLastCloses)
{
    HostedPlugin second(factory, 800);
    const HWND other = second.Open();
    ASSERT_TRUE(other);
    EXPECT_NE(other, window);
    EXPECT_EQ(plugin.view->removed(), kResultOk);
    EXPECT_TRUE(wintest::EditorClassRegistered());
    second.view = nullptr;
    EXPECT_FALSE(wintest::EditorClassRegistered());
}

TEST_F(PanelWindow, AttachingToSomethingThatIsNoWindowFails)
{
    EXPECT_EQ(plugin.view->removed(), kResultOk);
    const auto notAWindow = reinterpret_cast<void*>(INT_PTR(0x7ffe1234));
    EXPECT_EQ(plugin.view->attached(notAWindow, kPlatformTypeHWND), kResultFalse);
    EXPECT_FALSE(wintest::EditorClassRegistered());
}

TEST_F(PanelWindowAtScaleTwo, ShowsTheDoubleSizePanelAndHalvesTheDistances)
{
    ASSERT_TRUE(window);
    Tick();
    ExpectShown("panel-defaults@2x.png");  // also the window's size, 1592 x 378

    // 40 pixels up on High are 20 panel units: 20 / (85 * 4) of its range.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 1114, 160);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 1114, 120);
    Send(WM_LBUTTONUP, 0, 1114, 120);
    ASSERT_EQ(plugin.handler->edits().size(), 3u);
    EXPECT_EQ(plugin.handler->edits()[1].id, Vst::ParamID(kHigh));
    EXPECT_NEAR(plugin.handler->edits()[1].value, 0.5 + 20.0 / (85 * 4), 1e-12);
}

// The size menu in a real window: a right click on the background opens it, a click
// on 150 % resizes the window, asks the host's frame for the size and shows the 150 %
// panel.
TEST_F(PanelWindowWithRoom, TheSizeMenuResizesTheWindowAndAsksTheHost)
{
    const test::ScratchFolder settings;
    plugin.editor->setSettingsFolder(settings.path().string());
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 470, 20);
    Send(WM_RBUTTONUP, 0, 470, 20);
    ASSERT_TRUE(plugin.editor->sizeMenu().isOpen());
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 510, 79);  // the third size of the menu opened at (470, 20)
    Send(WM_LBUTTONUP, 0, 510, 79);
    ASSERT_EQ(plugin.frame->resizes().size(), 1u);
    EXPECT_EQ(plugin.frame->resizes()[0].size.getWidth(), 1194);
    Tick();
    ExpectShown("panel-defaults@1.5x.png");  // also the window's size, 1194 x 284
}
