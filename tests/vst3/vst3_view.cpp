// The editor view a host gets from the product: views are made and live by the
// usual rules, report the panel's size and open only a window type the build's
// editor can open (VORLA_EDITOR_WINDOW_TYPE, empty when it opens none).
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "PlugFrame.h"
#include "PluginFixture.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

using namespace Steinberg;
using namespace vorla;

namespace {

// The reference count of an object, read the only way a host can.
uint32 ReferenceCount(FUnknown* object)
{
    object->addRef();
    return object->release();
}

class View : public ::testing::Test {
protected:
    std::unique_ptr<host::PluginInstance> plugin = test::NewInstance();
    Vst::IEditController* controller = plugin->controller();
};

}  // namespace

TEST_F(View, MadeOnlyForTheExactNameEditor)
{
    IPtr<IPlugView> view = owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    for (const char* name : {"Editor", "EDITOR", "edito", "editor ", "", "view"})
        EXPECT_EQ(controller->createView(name), nullptr) << name;
    EXPECT_EQ(controller->createView(nullptr), nullptr);

    IPlugView* face = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugView::iid, reinterpret_cast<void**>(&face)), kResultOk);
    EXPECT_EQ(face, view.get());
    face->release();
}

TEST_F(View, ReportsThePanelSizeAndOpensOnlyWhatTheBuildCan)
{
    IPtr<IPlugView> view = owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    ViewRect size(1, 2, 3, 4);
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.top, 0);
    EXPECT_EQ(size.right, 796);
    EXPECT_EQ(size.bottom, 189);

    const std::string buildType = VORLA_EDITOR_WINDOW_TYPE;
    int parentWindow = 0;
    for (FIDString type : {kPlatformTypeHWND, kPlatformTypeX11EmbedWindowID, kPlatformTypeNSView, "HWNDX", ""}) {
        const bool opens = !buildType.empty() && buildType == type;
        EXPECT_EQ(view->isPlatformTypeSupported(type), opens ? kResultTrue : kResultFalse) << type;
        if (opens) continue;
        // A type the editor cannot open opens nothing, and says so.
        EXPECT_EQ(view->attached(&parentWindow, type), kResultFalse) << type;
        EXPECT_EQ(view->removed(), kResultOk);
    }
    EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
    EXPECT_EQ(view->attached(nullptr, nullptr), kInvalidArgument);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->removed(), kResultOk);
}

TEST_F(View, HostSizingFrameAndInputCalls)
{
    IPtr<IPlugView> view = owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    ViewRect size(0, 0, 796, 189);
    EXPECT_EQ(view->onSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->onSize(&size), kResultOk);
    auto frame = owned(new host::PlugFrame());
    EXPECT_EQ(view->setFrame(frame), kResultOk);
    EXPECT_EQ(view->setFrame(nullptr), kResultOk);

    EXPECT_EQ(view->onWheel(1.0f), kResultFalse);
    EXPECT_EQ(view->onKeyDown('a', 0, 0), kResultFalse);
    EXPECT_EQ(view->onKeyUp('a', 0, 0), kResultFalse);
    EXPECT_EQ(view->onFocus(true), kResultFalse);
}

TEST_F(View, HoldsOneReferenceToThePluginWhileItLives)
{
    const uint32 before = ReferenceCount(controller);
    IPlugView* first = controller->createView("editor");
    IPlugView* second = controller->createView("editor");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(ReferenceCount(controller), before + 2);
    // Released in creation order: the first view's end leaves the second listed.
    EXPECT_EQ(first->release(), 0u);
    EXPECT_EQ(ReferenceCount(controller), before + 1);
    EXPECT_EQ(second->release(), 0u);
    EXPECT_EQ(ReferenceCount(controller), before);
}

TEST_F(View, KeepsThePluginAliveAfterTheHostReleasesIt)
{
    IPtr<IPlugView> view = owned(controller->createView("editor"));
    ASSERT_TRUE(view);
    plugin.reset();
    ViewRect size;
    EXPECT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.right, 796);
    EXPECT_EQ(view->removed(), kResultOk);
}

// A host's display scale before any window: remembered, spoken by getSize and by
// checkSizeConstraint as the smallest size; factors the editor cannot show are
// refused, changing nothing.
TEST_F(View, TakesTheHostsContentScaleAndRefusesWhatItCannotShow)
{
    IPtr<IPlugView> view = owned(controller->createView("editor"));
    FUnknownPtr<IPlugViewContentScaleSupport> scale(view);
    ASSERT_TRUE(scale);
    using Edges = std::array<int32, 4>;
    const auto expectSize = [&](int32 width, int32 height) {
        ViewRect size, asked(10, 20, 30, 40);
        ASSERT_EQ(view->getSize(&size), kResultOk);
        EXPECT_EQ((Edges {size.left, size.top, size.right, size.bottom}), (Edges {0, 0, width, height}));
        EXPECT_EQ(view->checkSizeConstraint(&asked), kResultTrue);
        EXPECT_EQ((Edges {asked.left, asked.top, asked.right, asked.bottom}),
                  (Edges {10, 20, 10 + width, 20 + height}));
    };
    EXPECT_EQ(scale->setContentScaleFactor(2.0f), kResultOk);
    expectSize(1592, 378);
    const float inf = std::numeric_limits<float>::infinity();
    for (float factor : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 0.0f, -1.0f, 0.99f, 4.01f}) {
        EXPECT_EQ(scale->setContentScaleFactor(factor), kInvalidArgument) << factor;
        expectSize(1592, 378);
    }
    EXPECT_EQ(scale->setContentScaleFactor(1.5f), kResultOk);
    expectSize(1194, 284);  // 283.5 rounds up
    EXPECT_EQ(scale->setContentScaleFactor(4.0f), kResultOk);
    expectSize(3184, 756);
    EXPECT_EQ(scale->setContentScaleFactor(1.0f), kResultOk);
    expectSize(796, 189);
}

// A host dragging its window's edge: checkSizeConstraint keeps the origin and gives
// the nearest size the panel shows (1114 wide: 189 * 1114 / 796 = 264.5 high), and
// onSize shows the editor at it.
TEST_F(View, TheHostResizesItWithThePanelsAspect)
{
    IPtr<IPlugView> view = owned(controller->createView("editor"));
    ASSERT_EQ(view->canResize(), kResultTrue);
    ViewRect asked(5, 7, 5 + 1114, 7 + 189), size;
    EXPECT_EQ(view->checkSizeConstraint(&asked), kResultTrue);
    EXPECT_EQ((std::array<int32, 4> {asked.left, asked.top, asked.right, asked.bottom}),
              (std::array<int32, 4> {5, 7, 1119, 272}));
    EXPECT_EQ(view->onSize(&asked), kResultOk);
    EXPECT_TRUE(view->getSize(&size) == kResultOk && size.getWidth() == 1114 && size.getHeight() == 265);
}
