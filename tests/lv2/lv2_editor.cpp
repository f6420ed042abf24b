// The LV2 editor loaded as an LV2 host loads it: the UI library opened from the
// bundle, a parent window of the test's own, idle calls, and the port writes and
// touch notifications answered and recorded. Runs on a virtual display (xvfb-run).
#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>
#include <dlfcn.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HostWindow.h"
#include "IPlugLV2.h"
#include "Lv2Product.h"
#include "PanelImages.h"
#include "PanelLayout.h"
#include "X11Capture.h"
#include "lv2/ui/ui.h"

using namespace paneltest;

namespace {

constexpr int kWait = 3000;  // ms; every wait ends as soon as its condition holds

// What the UI told the host, in order.
struct HostNote {
    enum Kind { kBegin, kWrite, kEnd } kind;
    uint32_t port;
    float value;
    bool operator==(const HostNote& other) const
    {
        return kind == other.kind && port == other.port && value == other.value;
    }
};

class Lv2EditorHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        library_ = dlopen(VORLA_LV2_BUNDLE "/VORLA.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(library_) << dlerror();
        auto entry = reinterpret_cast<const LV2UI_Descriptor* (*)(uint32_t)>(dlsym(library_, "lv2ui_descriptor"));
        ASSERT_TRUE(entry);
        descriptor_ = entry(0);
        ASSERT_TRUE(descriptor_);
        std::string error;
        window_ = vorla::host::HostWindow::open(kPanelWidth, kPanelHeight, "VORLA LV2 test host", error);
        ASSERT_TRUE(window_) << error;

        const LV2_Feature parent {LV2_UI__parent, window_->parentHandle()};
        const LV2_Feature touch {LV2_UI__touch, &touch_};
        const LV2_Feature resize {LV2_UI__resize, &resize_};
        const LV2_Feature* features[] = {&parent, &touch, &resize, nullptr};
        handle_ = descriptor_->instantiate(descriptor_, "https://www.quillmarsh.example/vorla#stereo",
                                           VORLA_LV2_BUNDLE, Write, this, &widget_, features);
        ASSERT_TRUE(handle_);
        idle_ = static_cast<const LV2UI_Idle_Interface*>(descriptor_->extension_data(LV2_UI__idleInterface));
        ASSERT_TRUE(idle_);
        IdleFor(100);  // the first frame ticks
    }

    void TearDown() override
    {
        if (handle_) descriptor_->cleanup(handle_);
        window_.reset();
        if (library_) dlclose(library_);
    }

    Display* display() const { return window_->display(); }
    Window EditorWindow() const { return Window(reinterpret_cast<std::uintptr_t>(widget_)); }

    // Calls idle as a host does, about a hundred times a second.
    bool IdleUntil(const std::function<bool()>& done, int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            XSync(display(), False);
            idle_->idle(handle_);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
        return done();
    }
    void IdleFor(int ms) { IdleUntil([] { return false; }, ms); }

    void ExpectShows(const std::string& golden, const std::string& capture)
    {
        XSync(display(), False);
        const auto picture = Capture(display(), EditorWindow());
        ASSERT_TRUE(picture);
        const std::string path = WriteCapture(*picture, capture);
        const auto expected = ReadGolden(golden);
        ASSERT_TRUE(expected) << golden;
        EXPECT_EQ(CountDifferences(*picture, *expected, 0xffffff), 0) << "see " << path;
    }

    void MoveTo(int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display(), EditorWindow(), DefaultRootWindow(display()), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display(), -1, rootX, rootY, CurrentTime);
    }
    void Button(bool press) { XTestFakeButtonEvent(display(), 1, press, CurrentTime); }

    std::vector<HostNote> notes;
    int resizedWidth = 0, resizedHeight = 0;

private:
    static void Write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
    {
        ASSERT_EQ(size, sizeof(float));
        ASSERT_EQ(format, 0u);
        static_cast<Lv2EditorHost*>(controller)->notes.push_back(
            {HostNote::kWrite, port, *static_cast<const float*>(buffer)});
    }
    static void Touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed)
    {
        static_cast<Lv2EditorHost*>(handle)->notes.push_back({grabbed ? HostNote::kBegin : HostNote::kEnd, port, 0});
    }
    static int Resize(LV2UI_Feature_Handle handle, int width, int height)
    {
        auto* host = static_cast<Lv2EditorHost*>(handle);
        host->resizedWidth = width;
        host->resizedHeight = height;
        return 0;
    }

    void* library_ = nullptr;
    const LV2UI_Descriptor* descriptor_ = nullptr;
    std::unique_ptr<vorla::host::HostWindow> window_;
    LV2UI_Touch touch_ {this, Touch};
    LV2UI_Resize resize_ {this, Resize};
    LV2UI_Handle handle_ = nullptr;
    LV2UI_Widget widget_ = nullptr;
    const LV2UI_Idle_Interface* idle_ = nullptr;

protected:
    void PortEvent(uint32_t port, float value) { descriptor_->port_event(handle_, port, sizeof value, 0, &value); }
};

}  // namespace

TEST_F(Lv2EditorHost, ShowsTheVst3EditorsPanelAndFollowsPortEvents)
{
    EXPECT_EQ(resizedWidth, kPanelWidth);
    EXPECT_EQ(resizedHeight, kPanelHeight);
    ExpectShows("panel-defaults.png", "lv2-panel-defaults.png");

    // The unit values the VST3 editor test automates, as the plain values of ports.
    const std::unique_ptr<IPlugLV2> product(Lv2Product().create());
    const double units[] = {0.8, 0.6, 0.5, 0.3, 0.7, 0.25, 0.75, 0.0, 1.0};
    for (int param = 0; param < 9; ++param) PortEvent(uint32_t(param), float(product->Param(param)->FromUnit(units[param])));
    IdleFor(100);
    ExpectShows("panel-moved.png", "lv2-panel-moved.png");
    EXPECT_TRUE(notes.empty());
}

// High is 85 pixels high: 34 pixels up are a tenth of its range, as in the VST3
// editor; the host sees it as a write of High's port inside its touch.
TEST_F(Lv2EditorHost, AKnobDragIsAPortWriteInsideTouch)
{
    MoveTo(557, 80);
    Button(true);
    MoveTo(557, 46);
    Button(false);
    ASSERT_TRUE(IdleUntil([&] { return notes.size() >= 3; }, kWait));
    const uint32_t high = 0;  // ports follow the parameters; High is the first
    EXPECT_EQ(notes, (std::vector<HostNote> {{HostNote::kBegin, high, 0}, {HostNote::kWrite, high, 0.6f},
                                             {HostNote::kEnd, high, 0}}));
}
