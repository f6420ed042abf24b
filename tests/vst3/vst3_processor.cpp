// The component and audio processor: buses, set-up, host parameter changes and
// the audio path in its 32-bit, 64-bit, in-place and piecewise forms.
#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cmath>

#include "PluginFixture.h"
#include "pluginterfaces/vst/vstspeaker.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vorla;

namespace {

// The sample rate for most instances here; the default-setup test compares against 44100 instead.
constexpr double kRate = 48000.0;

// Reads audio bus 0 of the given direction. A failed lookup is recorded through EXPECT but still
// returns the name of the zero-initialised BusInfo, so later checks fail too rather than crash.
std::string BusName(host::PluginInstance& plugin, BusDirection dir)
{
    BusInfo info {};
    EXPECT_EQ(plugin.component()->getBusInfo(kAudio, dir, 0, info), kResultTrue);
    return host::narrow(info.name);
}

// Starts at -1 so that a call that fails without writing returns all bits set, which matches
// neither kMono nor kStereo.
SpeakerArrangement Arrangement(host::PluginInstance& plugin, BusDirection dir)
{
    SpeakerArrangement arrangement = -1;
    EXPECT_EQ(plugin.processor()->getBusArrangement(dir, 0, arrangement), kResultTrue);
    return arrangement;
}

}  // namespace

// Only the input bus is checked field by field; the output is checked by name and arrangement.
// Index 1 answers kInvalidArgument because each direction has exactly one audio bus.
TEST(Buses, OneStereoMainBusEachWayAndNoEvents)
{
    auto plugin = test::NewInstance();
    IComponent* component = plugin->component();
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
    BusInfo info {};
    ASSERT_EQ(component->getBusInfo(kAudio, kInput, 0, info), kResultTrue);
    EXPECT_EQ(host::narrow(info.name), "Main Input");
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_EQ(info.busType, kMain);
    EXPECT_EQ(info.flags, uint32(BusInfo::kDefaultActive));
    EXPECT_EQ(BusName(*plugin, kOutput), "Output");
    EXPECT_EQ(Arrangement(*plugin, kOutput), SpeakerArr::kStereo);
    EXPECT_EQ(component->getBusInfo(kAudio, kInput, 1, info), kInvalidArgument);
}

// A mono/stereo mix is refused in either order, and the refusal leaves the stereo input and its
// "Main Input" name as they were.
TEST(Buses, ArrangementsOutsideTheChannelPairsAreRefused)
{
    auto plugin = test::NewInstance();
    IAudioProcessor* processor = plugin->processor();
    SpeakerArrangement mono = SpeakerArr::kMono, stereo = SpeakerArr::kStereo;
    EXPECT_EQ(processor->setBusArrangements(&mono, 1, &stereo, 1), kResultFalse);
    EXPECT_EQ(processor->setBusArrangements(&stereo, 1, &mono, 1), kResultFalse);
    EXPECT_EQ(BusName(*plugin, kInput), "Main Input");
    EXPECT_EQ(Arrangement(*plugin, kInput), SpeakerArr::kStereo);

    // Zero bus counts and null arrays are refused in the same way as mismatched arrangements.
    EXPECT_EQ(processor->setBusArrangements(&stereo, 0, &stereo, 1), kResultFalse);
    EXPECT_EQ(processor->setBusArrangements(&stereo, 1, &stereo, 0), kResultFalse);
    EXPECT_EQ(processor->setBusArrangements(nullptr, 1, &stereo, 1), kResultFalse);
    EXPECT_EQ(processor->setBusArrangements(&stereo, 1, nullptr, 1), kResultFalse);
}

// Mono on both sides is accepted, and both buses come back under the names "Input" and "Output".
TEST(Buses, MonoRebuildsBothBusesUnderPlainNames)
{
    auto plugin = test::NewInstance();
    SpeakerArrangement mono = SpeakerArr::kMono;
    EXPECT_EQ(plugin->processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    EXPECT_EQ(BusName(*plugin, kInput), "Input");
    EXPECT_EQ(BusName(*plugin, kOutput), "Output");
    EXPECT_EQ(Arrangement(*plugin, kInput), SpeakerArr::kMono);
    EXPECT_EQ(Arrangement(*plugin, kOutput), SpeakerArr::kMono);

    // Stereo again keeps nothing of the old names; two input buses are refused
    // after the rebuild.
    SpeakerArrangement stereo[2] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
    // This call returns kResultFalse, yet the input then reads stereo while keeping the name
    // "Input". Both expectations below depend on that exact outcome.
    EXPECT_EQ(plugin->processor()->setBusArrangements(stereo, 2, stereo, 1), kResultFalse);
    EXPECT_EQ(Arrangement(*plugin, kInput), SpeakerArr::kStereo);
    EXPECT_EQ(BusName(*plugin, kInput), "Input");
}

TEST(Setup, SampleSizesAndRefusedSetups)
{
    auto plugin = test::NewInstance();
    IAudioProcessor* processor = plugin->processor();
    EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultTrue);
    // In the SDK's enumeration, kSample32 is 0 and kSample64 is 1, so 2 names no sample size.
    EXPECT_EQ(processor->canProcessSampleSize(2), kResultFalse);
    EXPECT_EQ(processor->getLatencySamples(), 0u);
    EXPECT_EQ(processor->getTailSamples(), 0u);
    // Zero, negative, NaN and infinite rates are each refused; streaming the rate labels whichever
    // one fails.
    for (double rate : {0.0, -48000.0, std::nan(""), HUGE_VAL}) {
        ProcessSetup setup {kRealtime, kSample32, 512, rate};
        EXPECT_EQ(processor->setupProcessing(setup), kResultFalse) << rate;
    }
    ProcessSetup badSize {kRealtime, 2, 512, kRate};
    EXPECT_EQ(processor->setupProcessing(badSize), kResultFalse);
    // A maximum block size of zero frames is refused, even with a valid rate and sample size.
    ProcessSetup noFrames {kRealtime, kSample32, 0, kRate};
    EXPECT_EQ(processor->setupProcessing(noFrames), kResultFalse);
    ProcessSetup good {kRealtime, kSample32, 512, kRate};
    EXPECT_EQ(processor->setupProcessing(good), kResultOk);
}

// Points at offsets 0, 100 and 200 carry 0.0, 1.0 and 0.25. Four 256-frame blocks with them must
// match one plain change to 0.25, so earlier points leave no mark on the audio. The controller
// also ends at 0.25.
TEST(Automation, OnlyTheLastPointOfAQueueApplies)
{
    auto automated = test::PreparedInstance(kRate, 256, kSample64);
    auto direct = test::PreparedInstance(kRate, 256, kSample64);
    auto points = owned(new host::ParameterChanges());
    points->add(ParamIndex::kOut, 0, 0.0);
    points->add(ParamIndex::kOut, 100, 1.0);
    points->add(ParamIndex::kOut, 200, 0.25);
    host::AudioBlock a(2, 256, kSample64), b(2, 256, kSample64);
    const auto withPoints = test::Render(*automated, a, 256, 4, points);
    const auto withLast = test::Render(*direct, b, 256, 4, test::Change(ParamIndex::kOut, 0.25));
    EXPECT_EQ(withPoints, withLast);
    EXPECT_NEAR(automated->controller()->getParamNormalized(ParamIndex::kOut), 0.25, 1e-12);
}

// Exactly 0.5 leaves bypass off and 0.51 turns it on, so the switch lies strictly above one half.
TEST(Automation, HostBypassSwitchesAboveOneHalfAndSurvivesANewSetup)
{
    auto plugin = test::PreparedInstance(kRate, 128, kSample64);
    host::AudioBlock block(2, 128, kSample64);
    IEditController* controller = plugin->controller();
    test::ProcessBlock(*plugin, block, 0, test::Change(test::kBypassId, 0.5));
    EXPECT_EQ(controller->getParamNormalized(test::kBypassId), 0.0);
    test::ProcessBlock(*plugin, block, 0, test::Change(test::kBypassId, 0.51));
    EXPECT_EQ(controller->getParamNormalized(test::kBypassId), 1.0);
    // A second setupProcessing, as a host issues before a bounce, must not reset the bypass
    // parameter.
    ProcessSetup setup {kRealtime, kSample64, 128, kRate};
    ASSERT_EQ(plugin->processor()->setupProcessing(setup), kResultOk);  // as before a bounce
    EXPECT_EQ(controller->getParamNormalized(test::kBypassId), 1.0);
}

// A recalled preset's values are not the host's own: each reaches it as an output
// change of the block.
TEST(Automation, PresetParameterRecallsTheDefaultsAndIgnoresMissingPresets)
{
    // kOut is moved to 0.75 first, so that a recall to the default (0.5) can be told apart from no
    // change at all.
    auto plugin = test::PreparedInstance(kRate, 128, kSample64);
    host::AudioBlock block(2, 128, kSample64);
    IEditController* controller = plugin->controller();
    test::ProcessBlock(*plugin, block, 0, test::Change(ParamIndex::kOut, 0.75));
    test::ProcessBlock(*plugin, block, 0, test::Change(test::kPresetId, 1.0));  // preset 1 does not exist
    EXPECT_NEAR(controller->getParamNormalized(ParamIndex::kOut), 0.75, 1e-12);
    // A NaN preset value is ignored in the same way as a preset index with no preset behind it.
    test::ProcessBlock(*plugin, block, 0, test::Change(test::kPresetId, std::nan("")));
    EXPECT_NEAR(controller->getParamNormalized(ParamIndex::kOut), 0.75, 1e-12);
    const auto recall = test::Change(test::kPresetId, 0.759);
    const auto reported = owned(new host::ParameterChanges);
    ProcessData& data = block.processData(0, recall);
    // Attaching an output change list lets the test see which parameter values the plug-in reports
    // to the host for this block.
    data.outputParameterChanges = reported;
    ASSERT_EQ(plugin->process(data), kResultOk);
    EXPECT_NEAR(controller->getParamNormalized(ParamIndex::kOut), 0.5, 1e-12);
    EXPECT_EQ(reported->getParameterCount(), kParamCount - 1);  // not the spare record
    int32 index = 0;
    // This looks up the queue the plug-in filled for kOut; the check relies on addParameterData
    // returning the existing queue for an id already present.
    IParamValueQueue* out = reported->addParameterData(ParamIndex::kOut, index);
    int32 offset = -1;
    ParamValue value = 0.0;
    ASSERT_EQ(out->getPoint(0, offset, value), kResultOk);
    EXPECT_EQ(offset, 0);
    EXPECT_NEAR(value, 0.5, 1e-12);
}

// The tolerance is the double result's magnitude times 2^-24, about float rounding. For a sample
// of 0.5 that allows about 3e-8; the 1e-30 lets exact zeros pass.
TEST(Audio, ThirtyTwoAndSixtyFourBitAgreeWithinFloatPrecision)
{
    auto single = test::PreparedInstance(kRate, 512, kSample32);
    auto twice = test::PreparedInstance(kRate, 512, kSample64);
    host::AudioBlock a(2, 512, kSample32), b(2, 512, kSample64);
    const auto floats = test::Render(*single, a, 512, 8, test::Change(ParamIndex::kHpf, 0.4));
    const auto doubles = test::Render(*twice, b, 512, 8, test::Change(ParamIndex::kHpf, 0.4));
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < floats[c].size(); ++i)
            ASSERT_NEAR(floats[c][i], doubles[c][i], std::fabs(doubles[c][i]) * 0x1p-24 + 1e-30) << c << ":" << i;
}

// The fourth AudioBlock argument shares input and output buffers. Each sample size must render the
// same in place as with separate buffers.
TEST(Audio, InPlaceBuffersGiveTheSameResult)
{
    for (int32 size : {kSample32, kSample64}) {
        auto separate = test::PreparedInstance(kRate, 300, size);
        auto shared = test::PreparedInstance(kRate, 300, size);
        host::AudioBlock a(2, 300, size), b(2, 300, size, true);
        EXPECT_EQ(test::Render(*separate, a, 300, 5), test::Render(*shared, b, 300, 5)) << size;
    }
}

// The setup maximum is 64 frames, so one 200-frame call must equal 64 + 64 + 64 + 8 frames
// processed as separate blocks and joined.
TEST(Audio, LongBlocksRunInPiecesOfTheSetUpMaximum)
{
    auto whole = test::PreparedInstance(kRate, 64, kSample32);
    auto pieces = test::PreparedInstance(kRate, 64, kSample32);
    host::AudioBlock big(2, 200, kSample32), small(2, 64, kSample32);
    const auto one = test::Render(*whole, big, 200, 1);
    std::vector<std::vector<double>> joined(2);
    int frame = 0;
    // Fill is given the running frame offset, so each piece gets the same input frames the single
    // big block saw.
    for (int frames : {64, 64, 64, 8}) {
        test::Fill(small, frame, frames);
        test::ProcessBlock(*pieces, small, frames);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < frames; ++i) joined[size_t(c)].push_back(small.output(c, i));
        frame += frames;
    }
    EXPECT_EQ(one, joined);
}

// With no setupProcessing call, output must equal an instance set up at 44100 Hz, 1024 frames and
// 32-bit. This pins those values as the defaults.
TEST(Audio, ProcessBeforeSetupUsesTheDefaultSetup)
{
    auto early = test::NewInstance();
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    ASSERT_EQ(early->processor()->setBusArrangements(&stereo, 1, &stereo, 1), kResultOk);
    ASSERT_EQ(early->component()->activateBus(kAudio, kInput, 0, true), kResultTrue);
    ASSERT_EQ(early->component()->activateBus(kAudio, kOutput, 0, true), kResultTrue);
    auto regular = test::PreparedInstance(44100.0, 1024, kSample32);
    host::AudioBlock a(2, 1024, kSample32), b(2, 1024, kSample32);
    EXPECT_EQ(test::Render(*early, a, 1024, 2), test::Render(*regular, b, 1024, 2));
}

// Channel 0 is filled with 0.5, so any block that really processes leaves a non-zero output there.
TEST(Audio, DegenerateBlocksTouchNoMissingMemory)
{
    auto plugin = test::PreparedInstance(kRate, 128, kSample32);
    host::AudioBlock block(2, 128, kSample32);
    for (int i = 0; i < 128; ++i) block.setInput(0, i, 0.5);

    auto outChange = test::Change(ParamIndex::kOut, 0.75);
    // A negative frame count is handled as zero frames: no audio is written, but the kOut change
    // in the same block still applies.
    ProcessData& negative = block.processData(-5, outChange);
    EXPECT_EQ(plugin->process(negative), kResultOk);
    EXPECT_EQ(block.output(0, 0), 0.0);  // counted as zero frames: nothing written
    EXPECT_NEAR(plugin->controller()->getParamNormalized(ParamIndex::kOut), 0.75, 1e-12);

    ProcessData& none = block.processData(128);
    none.numInputs = 0;
    none.inputs = nullptr;
    none.numOutputs = 0;
    none.outputs = nullptr;
    EXPECT_EQ(plugin->process(none), kResultOk);

    // Buses are declared, but their channel-pointer arrays are null; processing must succeed
    // without reading them.
    ProcessData& noArrays = block.processData(128);
    noArrays.inputs[0].channelBuffers32 = nullptr;
    noArrays.outputs[0].channelBuffers32 = nullptr;
    EXPECT_EQ(plugin->process(noArrays), kResultOk);

    // With one channel per bus, only channel 0 is written, and channel 1 keeps the zero it started
    // with.
    ProcessData& oneBuffer = block.processData(128);
    oneBuffer.inputs[0].numChannels = 1;
    oneBuffer.outputs[0].numChannels = 1;
    EXPECT_EQ(plugin->process(oneBuffer), kResultOk);
    EXPECT_NE(block.output(0, 127), 0.0);
    EXPECT_EQ(block.output(1, 127), 0.0);
}

// Once its output bus is deactivated, two rendered blocks must leave every host output sample at
// zero.
TEST(Audio, InactiveOutputBusLeavesTheHostBuffersAlone)
{
    auto plugin = test::PreparedInstance(kRate, 128, kSample32);
    ASSERT_EQ(plugin->component()->activateBus(kAudio, kOutput, 0, false), kResultTrue);
    host::AudioBlock block(2, 128, kSample32);
    test::Render(*plugin, block, 128, 2);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 128; ++i) ASSERT_EQ(block.output(c, i), 0.0);
}

TEST(Audio, FlushingStaysInsideProcessAndOffTheDryPath)
{
    auto plugin = test::PreparedInstance(kRate, 64, kSample32);
    host::AudioBlock block(2, 64, kSample32);
    // 1e-40 lies below the smallest normal float (about 1.18e-38), so it is subnormal.
    const float tiny = 1e-40f;  // subnormal
    for (int i = 0; i < 64; ++i) block.setInput(0, i, tiny);
    // Bits 0x8000 and 0x0040 are MXCSR's flush-to-zero and denormals-are-zero modes. The first
    // host setting clears both, the second sets flush-to-zero only.
    const unsigned hostModes[] = {_mm_getcsr() & ~0x8040u, _mm_getcsr() | 0x8000u};
    for (unsigned modes : hostModes) {
        _mm_setcsr(modes);
        test::ProcessBlock(*plugin, block, 64);
        // 0xFFC0 drops the six sticky exception flags in bits 0 to 5, so only the modes must come
        // back as the host left them.
        EXPECT_EQ(_mm_getcsr() & 0xFFC0u, modes & 0xFFC0u);  // modes, not the sticky status flags
    }
    _mm_setcsr(hostModes[0]);
    // In bypass the subnormal input must reach the output bit for bit, so no flushing touches the
    // dry path.
    auto bypass = test::Change(test::kBypassId, 1.0);
    test::ProcessBlock(*plugin, block, 64, bypass);
    EXPECT_EQ(float(block.output(0, 63)), tiny);
}
