// The parameters, units and program list a host sees through the edit controller.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MemoryStream.h"
#include "PluginFixture.h"
#include "pluginterfaces/vst/ivstunits.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vorla;

namespace {

// One row of what getParameterInfo must report at a list index; defaultNormalized is also the
// value each parameter must read before anything is set.
struct ExpectedParam {
    ParamID id;
    const char* title;
    int32 flags;
    int32 stepCount;
    const char* units;
    double defaultNormalized;
};

// Host-only preset and bypass entries first, then the ten core records in index order.
const ExpectedParam kExpected[] = {
    {test::kPresetId, "Preset", 0x8000, 1, "", 0.0},
    {test::kBypassId, "Bypass", 0x10009, 1, "", 0.0},
    {ParamIndex::kHigh, "High", 1, 0, "%", 0.5},
    {ParamIndex::kHpf, "HPF", 1, 5, "", 0.0},
    {ParamIndex::kLowBoost, "Low Boost", 1, 0, "%", 0.0},
    {ParamIndex::kLowAtten, "Low Atten", 1, 0, "%", 0.0},
    {ParamIndex::kLpf, "LPF", 1, 0, "%", 0.0},
    {ParamIndex::kMid, "Mid", 1, 0, "%", 0.5},
    {ParamIndex::kOut, "Out", 1, 24, "%", 0.5},  // whole decibels
    {ParamIndex::kOversample, "Oversample", 1, 1, "", 1.0},
    {ParamIndex::kBypass, "Bypass", 1, 1, "", 0.0},
    {ParamIndex::kSpare, "Spare", 0x12, 1, "", 0.0},  // read-only and hidden: it drives nothing
};

// Each test gets a fresh initialised instance. Members are initialised in declaration order, so
// plugin must stay above controller and units, which are read from it; units is queried from the
// component and is null if the component does not offer IUnitInfo.
class Controller : public ::testing::Test {
protected:
    std::unique_ptr<host::PluginInstance> plugin = test::NewInstance();
    IEditController* controller = plugin->controller();
    FUnknownPtr<IUnitInfo> units {plugin->component()};

    // Formats a normalised value through the controller; a failed call is recorded here while the
    // test goes on with whatever the buffer holds.
    std::string Text(ParamID id, double normalized)
    {
        String128 text {};
        EXPECT_EQ(controller->getParamStringByValue(id, normalized, text), kResultOk);
        return host::narrow(text);
    }
};

}  // namespace

TEST_F(Controller, ListsTwelveParametersInOrder)
{
    // Twelve entries: the preset and bypass host entries plus the ten core records.
    ASSERT_EQ(controller->getParameterCount(), 12);
    for (int32 i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ParameterInfo info {};
        ASSERT_EQ(controller->getParameterInfo(i, info), kResultOk);
        // Row i of kExpected must match list index i, so the table's order is the order the host
        // sees.
        const ExpectedParam& want = kExpected[i];
        EXPECT_EQ(info.id, want.id);
        EXPECT_EQ(host::narrow(info.title), want.title);
        EXPECT_EQ(host::narrow(info.shortTitle), "");
        EXPECT_EQ(info.flags, want.flags);
        EXPECT_EQ(info.stepCount, want.stepCount);
        EXPECT_EQ(host::narrow(info.units), want.units);
        EXPECT_NEAR(info.defaultNormalizedValue, want.defaultNormalized, 1e-12);
        EXPECT_EQ(info.unitId, kRootUnitId);
    }
    ParameterInfo info {};
    // An index one past the end, or below zero, is refused rather than read out of the table.
    EXPECT_EQ(controller->getParameterInfo(12, info), kResultFalse);
    EXPECT_EQ(controller->getParameterInfo(-1, info), kResultFalse);
}

TEST_F(Controller, ValuesStartAtTheDefaults)
{
    for (const ExpectedParam& want : kExpected) {
        // The preset entry is skipped here and checked exactly below.
        if (want.id == test::kPresetId) continue;
        EXPECT_NEAR(controller->getParamNormalized(want.id), want.defaultNormalized, 1e-12) << want.title;
    }
    EXPECT_EQ(controller->getParamNormalized(test::kPresetId), 0.0);
    // An id that belongs to no parameter reads as 0.0 rather than failing.
    EXPECT_EQ(controller->getParamNormalized(0x12345678), 0.0);
}

// A stepped value reads as the step it plays, the nearest one.
TEST_F(Controller, DisplayTextsFollowDecimalsAndSnapSteppedValues)
{
    // Out spans -12 to 12 dB in 24 whole steps: 0.75 gives -12 + 0.75 × 24 = 6, and 0.24 gives
    // -6.24, shown as the nearest step, -6.
    EXPECT_EQ(Text(ParamIndex::kHigh, 0.5), "0.50");
    EXPECT_EQ(Text(ParamIndex::kOut, 0.75), "6");
    EXPECT_EQ(Text(ParamIndex::kOut, 0.24), "-6");
    // Values near the ends round to the end steps: 0.001 gives -11.976, shown as -12, and 0.999
    // gives 11.976, shown as 12.
    EXPECT_EQ(Text(ParamIndex::kOut, 0.001), "-12");
    EXPECT_EQ(Text(ParamIndex::kOut, 0.999), "12");
    // HPF has five steps, so 0.5 × 5 = 2.5 is shown as step 3; Oversample's single step turns 0.6
    // into 1.
    EXPECT_EQ(Text(ParamIndex::kHpf, 0.5), "3");
    EXPECT_EQ(Text(ParamIndex::kOversample, 0.6), "1");
    // Mid's top value shows as 0.98 at two decimals, not 1.00.
    EXPECT_EQ(Text(ParamIndex::kMid, 1.0), "0.98");
    String128 text {};
    // The host bypass and preset entries have no text of their own and answer kResultFalse.
    EXPECT_EQ(controller->getParamStringByValue(test::kBypassId, 1.0, text), kResultFalse);
    EXPECT_EQ(controller->getParamStringByValue(test::kPresetId, 0.0, text), kResultFalse);
}

TEST_F(Controller, TextsAndPlainValuesConvertToNormalised)
{
    String128 text {};
    ParamValue normalized = -1.0;
    const char* entry = "3.7 dB";
    for (int i = 0; entry[i]; ++i) text[i] = char16(entry[i]);
    // Parsing takes the leading number and ignores the unit: 3.7 gives (3.7 + 12) / 24 ≈ 0.654,
    // not snapped to a whole decibel on this path.
    ASSERT_EQ(controller->getParamValueByString(ParamIndex::kOut, text, normalized), kResultOk);
    EXPECT_NEAR(normalized, (3.7 + 12.0) / 24.0, 1e-12);

    const char16 noNumber[] = {'l', 'o', 'u', 'd', 0};
    ASSERT_EQ(controller->getParamValueByString(ParamIndex::kOut, const_cast<char16*>(noNumber), normalized),
              kResultOk);
    // A text with no number reads as 0 dB, the middle of Out's range.
    EXPECT_NEAR(normalized, 0.5, 1e-12);

    // Plain values beyond ±12 dB are bounded to the ends; for the host bypass entry a plain value
    // passes through unchanged.
    EXPECT_EQ(controller->plainParamToNormalized(ParamIndex::kOut, 20.0), 1.0);
    EXPECT_EQ(controller->plainParamToNormalized(ParamIndex::kOut, -20.0), 0.0);
    EXPECT_EQ(controller->plainParamToNormalized(test::kBypassId, 0.3), 0.3);
    // Going back, 0.75 gives 6 dB, and LowBoost's top plain value is 0.9.
    EXPECT_NEAR(controller->normalizedParamToPlain(ParamIndex::kOut, 0.75), 6.0, 1e-12);
    EXPECT_NEAR(controller->normalizedParamToPlain(ParamIndex::kLowBoost, 1.0), 0.9, 1e-12);
}

TEST_F(Controller, SettingNormalisedValuesSnapsSteppedKindsAndBoundsTheTop)
{
    // 2.6 / 5 is step 2.6 of HPF's five, stored as the nearest step 3, that is 0.6.
    EXPECT_EQ(controller->setParamNormalized(ParamIndex::kHpf, 2.6 / 5.0), kResultOk);
    EXPECT_NEAR(controller->getParamNormalized(ParamIndex::kHpf), 3.0 / 5.0, 1e-12);

    // A value above 1 is bounded to 1 for a continuous parameter.
    EXPECT_EQ(controller->setParamNormalized(ParamIndex::kLowBoost, 1.5), kResultOk);
    EXPECT_NEAR(controller->getParamNormalized(ParamIndex::kLowBoost), 1.0, 1e-12);

    // A continuous value inside the range is stored as given.
    EXPECT_EQ(controller->setParamNormalized(ParamIndex::kHigh, 0.333), kResultOk);
    EXPECT_NEAR(controller->getParamNormalized(ParamIndex::kHigh), 0.333, 1e-12);

    // The preset entry cannot be set and keeps reading 0.
    EXPECT_EQ(controller->setParamNormalized(test::kPresetId, 1.0), kResultFalse);
    EXPECT_EQ(controller->getParamNormalized(test::kPresetId), 0.0);
}

// A host that sets its bypass through the controller reads it back at once, while
// the sound and the saved flag follow only what process is told.
TEST_F(Controller, HostBypassReadsBackWithoutBypassingTheSound)
{
    // Reads the last four bytes of the controller's state as an int32, which this test takes to be
    // the saved bypass flag.
    const auto savedFlag = [&] {
        auto stream = owned(new host::MemoryStream());
        EXPECT_EQ(controller->getState(stream), kResultOk);
        int32_t flag = -1;
        std::memcpy(&flag, stream->bytes().data() + stream->bytes().size() - sizeof flag, sizeof flag);
        return flag;
    };
    // 1.0 and 0.51 read back as on and 0.5 as off, so only values above one half count; no process
    // call is made, so the saved flag stays 0 each time.
    for (const auto& [value, shown] : {std::pair {1.0, 1.0}, {0.51, 1.0}, {0.5, 0.0}}) {
        EXPECT_EQ(controller->setParamNormalized(test::kBypassId, value), kResultOk);
        EXPECT_EQ(controller->getParamNormalized(test::kBypassId), shown) << value;
        EXPECT_EQ(savedFlag(), 0) << value;
    }
}

// Whatever a host sends for Out, the level applied is a whole decibel, and the
// text shown for the stored value is that decibel.
TEST_F(Controller, OutTakesWholeDecibelsOnEveryPath)
{
    // Maps decibels to Out's normalised value: 3.7 dB gives 15.7 / 24.
    const auto normalised = [](double db) { return (db + 12.0) / 24.0; };
    // Set through the controller, 3.7 dB is stored as 4 dB and shown as "4".
    ASSERT_EQ(controller->setParamNormalized(ParamIndex::kOut, normalised(3.7)), kResultOk);
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(ParamIndex::kOut), normalised(4.0));
    EXPECT_EQ(Text(ParamIndex::kOut, controller->getParamNormalized(ParamIndex::kOut)), "4");

    // 0.48 dB rounds to 0 dB, that is 0.5.
    ASSERT_EQ(controller->setParamNormalized(ParamIndex::kOut, normalised(0.48)), kResultOk);
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(ParamIndex::kOut), normalised(0.0));

    // A second, prepared instance gets -0.6 dB as automation in one 64-frame block; its controller
    // then holds -1 dB, the nearest whole step, and shows "-1".
    auto plugin64 = test::PreparedInstance(48000.0, 64, kSample64);
    host::AudioBlock block(2, 64, kSample64);
    test::ProcessBlock(*plugin64, block, 64, test::Change(ParamIndex::kOut, normalised(-0.6)));
    IEditController* automated = plugin64->controller();
    EXPECT_DOUBLE_EQ(automated->getParamNormalized(ParamIndex::kOut), normalised(-1.0));
    String128 text {};
    ASSERT_EQ(automated->getParamStringByValue(ParamIndex::kOut, automated->getParamNormalized(ParamIndex::kOut), text),
              kResultOk);
    EXPECT_EQ(host::narrow(text), "-1");
}

TEST_F(Controller, OneRootUnitAndTheFactoryPresetList)
{
    // One root unit, id 0, with no parent and no program list of its own.
    ASSERT_TRUE(units);
    EXPECT_EQ(units->getUnitCount(), 1);
    UnitInfo unit {};
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(unit.id, 0);
    EXPECT_EQ(unit.parentUnitId, -1);
    EXPECT_EQ(unit.programListId, -1);
    EXPECT_EQ(host::narrow(unit.name), "Root Unit");
    EXPECT_EQ(units->getUnitInfo(1, unit), kResultFalse);

    // The list count reads 0, yet list index 0 answers with the factory preset list, keyed by the
    // preset entry's id and holding one program.
    EXPECT_EQ(units->getProgramListCount(), 0);
    ProgramListInfo list {};
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
    EXPECT_EQ(list.id, ProgramListID(test::kPresetId));
    EXPECT_EQ(host::narrow(list.name), "Factory Presets");
    EXPECT_EQ(list.programCount, 1);
    EXPECT_EQ(units->getProgramListInfo(1, list), kResultFalse);

    // Program 0 is named "-"; index 1, past the list's one program, still answers kResultOk with
    // an empty name, while an unknown list id is refused.
    String128 name {};
    ASSERT_EQ(units->getProgramName(test::kPresetId, 0, name), kResultOk);
    EXPECT_EQ(host::narrow(name), "-");
    ASSERT_EQ(units->getProgramName(test::kPresetId, 1, name), kResultOk);
    EXPECT_EQ(host::narrow(name), "");
    EXPECT_EQ(units->getProgramName(7, 0, name), kResultFalse);
    // Unit 0 stays selected, and selecting another is not implemented.
    EXPECT_EQ(units->getSelectedUnit(), 0);
    EXPECT_EQ(units->selectUnit(0), kNotImplemented);
}
