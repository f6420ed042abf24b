// The LV2 editor as a host loads it, from the bundle into a parent window of the test's
// own, with idle calls and what it tells the host recorded. Runs under xvfb-run.
#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>
#include <dlfcn.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HostWindow.h"
#include "IPlugLV2.h"
#include "PanelImages.h"
#include "PanelLayout.h"
#include "X11Capture.h"
#include "lv2/atom/atom.h"
#include "lv2/options/options.h"
#include "lv2/ui/ui.h"

using namespace paneltest;

namespace {

class Lv2EditorHost : public ::testing::Test {
protected:
    void SetUp() override { Open(nullptr); }

    // Loads the UI of the plug-in `uri` afresh, into a parent window with room for
    // the panel at 2x.
    void Open(const LV2_Options_Option* options, const char* uri = "https://www.quillmarsh.example/vorla#stereo")
    {
        if (handle_) descriptor_->cleanup(std::exchange(handle_, nullptr));
        if (!library_) library_ = dlopen(VORLA_LV2_BUNDLE "/VORLA.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(library_) << dlerror();
        auto entry = reinterpret_cast<const LV2UI_Descriptor* (*)(uint32_t)>(dlsym(library_, "lv2ui_descriptor"));
        ASSERT_TRUE(entry && (descriptor_ = entry(0)));
        std::string error;
        window_ = vorla::host::HostWindow::open(2 * kPanelWidth, 2 * kPanelHeight, "VORLA LV2 test host", error);
        ASSERT_TRUE(window_) << error;
        const LV2_Feature parent {LV2_UI__parent, window_->parentHandle()}, touch {LV2_UI__touch, &touch_},
            resize {LV2_UI__resize, &resize_}, map {LV2_URID__map, &map_},
            optionList {LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(options)};
        const LV2_Feature* features[] = {&parent, &touch, &resize, &map, options ? &optionList : nullptr, nullptr};
        handle_ = descriptor_->instantiate(descriptor_, uri, VORLA_LV2_BUNDLE, Write, this, &widget_, features);
        idle_ = static_cast<const LV2UI_Idle_Interface*>(descriptor_->extension_data(LV2_UI__idleInterface));
        ASSERT_TRUE(handle_ && idle_);
        ASSERT_TRUE(IdleUntil([&] { return TakesInput(display(), EditorWindow()); }, 3000));
    }

    void TearDown() override
    {
        if (handle_) descriptor_->cleanup(std::exchange(handle_, nullptr));
        window_.reset();
        if (library_) dlclose(library_);
    }

    static LV2_URID Map(LV2_URID_Map_Handle, const char* uri)
    {
        static std::map<std::string, LV2_URID> uris;
        return uris.emplace(uri, LV2_URID(uris.size() + 1)).first->second;
    }

    Display* display() const { return window_->display(); }
    Window EditorWindow() const { return Window(reinterpret_cast<std::uintptr_t>(widget_)); }

    // Calls idle as a host does, about a hundred times a second.
    bool IdleUntil(const std::function<bool()>& done, int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            XSync(display(), False);
            idle_->idle(handle_);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    void ExpectShows(const std::string& golden, const std::string& capture)
    {
        XSync(display(), False);
        const auto picture = Capture(display(), EditorWindow());
        const LICE_MemBitmap* expected = ReadGolden(golden);
        ASSERT_TRUE(picture && expected) << golden;
        EXPECT_EQ(CountDifferences(*picture, *expected, 0xffffff), 0) << "see " << WriteCapture(*picture, capture);
    }

    void PortEvent(uint32_t port, float value) { descriptor_->port_event(handle_, port, sizeof value, 0, &value); }
    void MoveTo(int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display(), EditorWindow(), DefaultRootWindow(display()), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display(), -1, rootX, rootY, CurrentTime);
    }

    std::vector<std::string> notes;  // "begin PORT", "write PORT VALUE", "end PORT", "resize W H"

private:
    static std::vector<std::string>& Notes(void* host) { return static_cast<Lv2EditorHost*>(host)->notes; }
    static void Write(LV2UI_Controller host, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
    {
        const float value = size == sizeof(float) && format == 0 ? *static_cast<const float*>(buffer) : -1.0f;
        Notes(host).push_back("write " + std::to_string(port) + " " + std::to_string(value));
    }
    static void Touch(LV2UI_Feature_Handle host, uint32_t port, bool grabbed)
    {
        Notes(host).push_back((grabbed ? "begin " : "end ") + std::to_string(port));
    }
    static int Resize(LV2UI_Feature_Handle host, int width, int height)
    {
        Notes(host).push_back("resize " + std::to_string(width) + " " + std::to_string(height));
        return 0;
    }

    void* library_ = nullptr;
    std::unique_ptr<vorla::host::HostWindow> window_;
    LV2UI_Touch touch_ {this, Touch};
    LV2UI_Resize resize_ {this, Resize};
    LV2_URID_Map map_ {this, Map};
    LV2UI_Widget widget_ = nullptr;
    const LV2UI_Idle_Interface* idle_ = nullptr;

protected:
    const LV2UI_Descriptor* descriptor_ = nullptr;
    LV2UI_Handle handle_ = nullptr;
};

}  // namespace

TEST_F(Lv2EditorHost, ShowsTheVst3EditorsPanelsAndFollowsPortEvents)
{
    ExpectShows("panel-defaults.png", "lv2-panel-defaults.png");
    // The unit values the VST3 editor's automation test sends, as the ports' plain values.
    const std::unique_ptr<IPlugLV2> product = MakeLv2Plug(ProductDescription());
    for (int p = 0; p < int(std::size(kMovedUnits)); ++p)
        PortEvent(uint32_t(p), float(product->Param(p)->FromUnit(kMovedUnits[p])));
    IdleUntil([] { return false; }, 100);
    ExpectShows("panel-moved.png", "lv2-panel-moved.png");
    // Port events are not echoed back to the host.
    EXPECT_EQ(notes[0], "resize " + std::to_string(kPanelWidth) + " " + std::to_string(kPanelHeight));
    EXPECT_EQ(notes.size(), 1u);
}

// High is 85 pixels high: 34 pixels up are a tenth of its range, as in the VST3
// editor; the host sees a write of the knob's port inside its touch. The value
// written is the one the plug-in plays: HPF (82 pixels high, 0 to 5) dragged 60
// pixels up stands at 0.91 and plays corner 1.
TEST_F(Lv2EditorHost, AKnobDragIsAPortWriteOfThePlayedValueInsideTouch)
{
    const struct {
        int x, y, up, port;
        float written;
    } drags[] = {{557, 80, 34, kHigh, 0.6f}, {61, 70, 60, kHpf, 1.0f}};
    for (const auto& drag : drags) {
        notes.clear();
        MoveTo(drag.x, drag.y);
        XTestFakeButtonEvent(display(), 1, True, CurrentTime);
        MoveTo(drag.x, drag.y - drag.up);
        XTestFakeButtonEvent(display(), 1, False, CurrentTime);
        ASSERT_TRUE(IdleUntil([&] { return notes.size() >= 3; }, 3000));
        const std::string port = std::to_string(drag.port);
        EXPECT_EQ(notes, (std::vector<std::string> {
                             "begin " + port, "write " + port + " " + std::to_string(drag.written), "end " + port}));
    }
}

// The host's ui:scaleFactor: the window opens at it, and the host hears the scaled
// size; a factor the editor cannot show leaves it at 1.
TEST_F(Lv2EditorHost, OpensAtTheHostsScaleFactor)
{
    float factor = 0.0f;
    const LV2_Options_Option options[] = {{LV2_OPTIONS_INSTANCE, 0, Map(nullptr, LV2_UI__scaleFactor), sizeof factor,
                                           Map(nullptr, LV2_ATOM__Float), &factor},
                                          {}};
    Open(options);
    factor = 2.0f;
    Open(options);
    ExpectShows("panel-defaults@2x.png", "lv2-panel-defaults@2x.png");
    // The refused factor's window is as large as SetUp's, opened without options.
    const std::string doubled = "resize " + std::to_string(2 * kPanelWidth) + " " + std::to_string(2 * kPanelHeight);
    EXPECT_EQ(notes, (std::vector<std::string> {notes.at(0), notes.at(0), doubled}));
}

TEST_F(Lv2EditorHost, TheMonoPlugInsUiShowsTheMonoPanel)
{
    Open(nullptr, "https://www.quillmarsh.example/vorla#mono");
    ExpectShows("panel-mono.png", "lv2-panel-mono.png");
}

// The host resizes the UI through the UI's ui:resize, or by resizing its window as
// a toolkit's socket does, and the host, which chose the size, is not told back.
TEST_F(Lv2EditorHost, FollowsTheHostsResizeWithTheAspectKept)
{
    const auto* resize = static_cast<const LV2UI_Resize*>(descriptor_->extension_data(LV2_UI__resize));
    notes.clear();
    EXPECT_EQ(resize->ui_resize(handle_, 1194, 284), 0);
    IdleUntil([] { return false; }, 100);
    ExpectShows("panel-defaults@1.5x.png", "lv2-panel-defaults@1.5x.png");  // of the window's size too
    XResizeWindow(display(), EditorWindow(), 1592, 378);
    IdleUntil([] { return false; }, 200);
    ExpectShows("panel-defaults@2x.png", "lv2-panel-dragged@2x.png");
    EXPECT_TRUE(notes.empty());
}
