// The native bundle's VST 3 snapshots: the default panel at scale 1 and 2, stored
// under the class id that the bundle's own factory reports.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "DecodePng.h"
#include "PanelImages.h"
#include "PluginModule.h"

using namespace Steinberg;

// Loads the bundle as a host would, takes the first class its factory reports, and requires both
// stored snapshots to match the committed renders pixel for pixel.
TEST(BundleSnapshot, IsTheDefaultPanelUnderTheFactorysClassIdAtScaleOneAndTwo)
{
    std::string error;
    const auto module = vorla::host::PluginModule::load(VORLA_BUNDLE, error);
    ASSERT_TRUE(module) << error;
    PClassInfo info {};
    ASSERT_EQ(module->factory()->getClassInfo(0, &info), kResultOk);
    // The array holds the 32 characters FUID::toString writes plus the terminating zero.
    char8 classId[33] = {};
    FUID(info.cid).toString(classId);

    // The file names are built from that id string, so a class id that differs from the stored
    // snapshots' names fails at the open below.
    const std::string stem = std::string(VORLA_BUNDLE) + "/Contents/Resources/Snapshots/" + classId + "_snapshot";
    // Each pair names a snapshot file by its suffix, for scale 1 and then scale 2, and the
    // committed render it must equal.
    for (const auto& [suffix, golden] :
         {std::pair {".png", "panel-defaults.png"}, std::pair {"_2.0x.png", "panel-defaults@2x.png"}}) {
        std::ifstream file(stem + suffix, std::ios::binary);
        ASSERT_TRUE(file) << stem + suffix;
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::unique_ptr<LICE_MemBitmap> snapshot(DecodePng(bytes.data(), bytes.size()));
        const auto expected = paneltest::ReadGolden(golden);
        // A failed decode or a missing golden stops this pass before the comparison dereferences
        // either bitmap.
        ASSERT_TRUE(snapshot && expected);
        EXPECT_EQ(paneltest::CountDifferences(*snapshot, *expected), 0) << suffix;
    }
}
