// The response plot's measurement against theory, and its picture: the axes where
// the frame says and the curve drawn on them.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "DecodePng.h"
#include "ResponsePlot.h"
#include "TestFiles.h"
#include "TestSignal.h"

using namespace vorla::render;
using vorla::test::ReadText;
using vorla::test::ScratchFolder;

namespace {

// Turns a tone's frequency into radians per sample for the filter's expected response.
constexpr double kPi = 3.14159265358979323846;

// Coordinates are truncated to whole pixels, and rows are found through RowStride, which can
// exceed the width. Masking drops the top byte so colours compare on the low 24 bits alone. There
// is no bounds check: x and y must lie inside the bitmap.
LICE_pixel PixelAt(const LICE_MemBitmap& bitmap, double x, double y)
{
    return bitmap.PixelData()[int(y) * bitmap.RowStride() + int(x)] & 0xFFFFFF;
}

}  // namespace

TEST(Sweep, TwelveTonesAnOctaveFrom20HzTo20kHzOnTheWholePeriodGrid)
{
    const std::vector<double>& frequencies = TestSignal::SweepFrequencies();
    ASSERT_GT(frequencies.size(), 100u);
    EXPECT_EQ(frequencies.front(), 20.0);
    EXPECT_EQ(frequencies.back(), 20000.0);
    for (size_t i = 1; i < frequencies.size(); ++i) {
        EXPECT_GT(frequencies[i], frequencies[i - 1]);
        // Each tone after the first is a whole multiple of 2 Hz. The first is checked above as
        // exactly 20.
        EXPECT_EQ(std::fmod(frequencies[i], 2.0), 0.0) << frequencies[i];
        // The slack 2 / f[i-1] allows for rounding onto the 2 Hz grid: after 20 Hz the limit is
        // (1.0595 + 0.1) × 20 ≈ 23.2 Hz, so a step to 22 Hz passes.
        EXPECT_LE(frequencies[i] / frequencies[i - 1], std::pow(2.0, 1.0 / 12) + 2.0 / frequencies[i - 1]);
    }
}

// A one-pole low-pass y[n] = (1 - a) x[n] + a y[n-1] has |H| = (1 - a) / |1 - a e^(-jw)|,
// at whatever rate the tones are made.
TEST(Sweep, MeasuresAKnownFilterAsTheoryHasIt)
{
    const std::vector<double>& frequencies = TestSignal::SweepFrequencies();
    for (int rate : {44100, TestSignal::kSampleRate, 96000}) {
        Sound sound = TestSignal::Make(frequencies, rate);
        // Each tone lasts one second at the given rate.
        ASSERT_EQ(sound.frames(), (long long)(frequencies.size()) * rate);
        const double a = 0.9;
        double state[2] = {0.0, 0.0};
        for (size_t i = 0; i < sound.samples.size(); ++i) {
            // Samples are taken as two interleaved channels, so i % 2 picks each channel's own
            // previous output.
            double& y = state[i % 2];
            // On the right, y still holds y[n-1]; the assignment makes it y[n].
            y = (1 - a) * sound.samples[i] + a * y;
            sound.samples[i] = y;
        }
        const std::vector<double> measured = TestSignal::ResponseDb(sound, frequencies);
        ASSERT_EQ(measured.size(), frequencies.size());
        for (size_t t = 0; t < frequencies.size(); ++t) {
            // At 44100 Hz, a 1000 Hz tone gives w = 2π × 1000 / 44100 ≈ 0.1425.
            const double w = 2 * kPi * frequencies[t] / rate;
            // At w = 0 the magnitude is 0.1 / 0.1, which is 0 dB. At w = π it is 0.1 / 1.9 ≈
            // 0.0526, about -25.6 dB.
            const double expected = 20 * std::log10((1 - a) / std::abs(1.0 - a * std::polar(1.0, -w)));
            // The tolerance is 0.001 dB.
            EXPECT_NEAR(measured[t], expected, 0.001) << frequencies[t] << " Hz at " << rate;
        }
    }
}

TEST(PlotFrame, AxesSpan20HzTo20kHzAndWholeStepsOfTheCurve)
{
    // A flat curve gets the default span of ±12 dB.
    const PlotFrame flat(std::vector<double>(5, 0.0));
    EXPECT_EQ(flat.LowDb(), -12.0);
    EXPECT_EQ(flat.HighDb(), 12.0);
    EXPECT_DOUBLE_EQ(flat.X(20.0), flat.Left());
    EXPECT_DOUBLE_EQ(flat.X(20000.0), flat.Right());
    // X is logarithmic in frequency: the geometric mean of 20 Hz and 20 kHz, about 632 Hz, lands
    // halfway across.
    EXPECT_NEAR(flat.X(std::sqrt(20.0 * 20000.0)), (flat.Left() + flat.Right()) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(flat.Y(12.0), flat.Top());
    EXPECT_DOUBLE_EQ(flat.Y(-12.0), flat.Bottom());

    // The expected bounds are the next multiples of 6 dB outside -40 and 13. The NaN entry leaves
    // them as they are.
    const PlotFrame boosted({-40.0, 13.0, std::nan("")});
    EXPECT_EQ(boosted.LowDb(), -42.0);
    EXPECT_EQ(boosted.HighDb(), 18.0);

    const PlotFrame deep({-200.0, 0.0});  // a deep notch runs off the bottom
    // The curve's top, 0 dB, is below the default 12 dB, so the default stays.
    EXPECT_EQ(deep.HighDb(), 12.0);
    // The floor stops at -60 dB however deep the notch goes.
    EXPECT_EQ(deep.LowDb(), -60.0);
}

TEST(PlotFiles, PngHasTheCurveOnItsAxes)
{
    const ScratchFolder dir;
    ResponseCurve curve {{20.0, 1000.0, 20000.0}, {0.0, 0.0, 0.0}, "Flat", "at 0 dB"};
    const std::string path = dir / "flat.PNG";
    // The extension is matched whatever its case.
    ASSERT_EQ(PlotFormatFor(path), PlotFormat::kPng);
    std::string error;
    ASSERT_TRUE(WriteResponsePlot(path, PlotFormat::kPng, curve, error)) << error;

    const std::string bytes = ReadText(path);
    // The unique_ptr owns the decoded bitmap; DecodePng returns null on failure, which the next
    // line checks.
    std::unique_ptr<LICE_MemBitmap> picture(DecodePng(bytes.data(), bytes.size()));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), PlotFrame::kWidth);
    ASSERT_EQ(picture->Height(), PlotFrame::kHeight);
    // A frame built from the same gains gives the same mapping the writer used, so pixel positions
    // can be computed here.
    const PlotFrame frame(curve.gainsDb);
    // A pixel near the corner stands for the background.
    const LICE_pixel paper = PixelAt(*picture, 2, 2);
    // 100 Hz at 0 dB lies on the flat curve, so this pixel gives the line's colour.
    const LICE_pixel curveColour = PixelAt(*picture, frame.X(100.0), frame.Y(0.0));
    EXPECT_EQ(paper, 0xFFFFFFu);
    EXPECT_NE(curveColour, paper);
    for (double frequency : {30.0, 300.0, 3000.0, 15000.0}) {
        EXPECT_EQ(PixelAt(*picture, frame.X(frequency), frame.Y(0.0)), curveColour) << frequency;
        // Pixels 3 dB above and below the line must differ from it, which shows the line sits at
        // the right height and is thin.
        EXPECT_NE(PixelAt(*picture, frame.X(frequency), frame.Y(3.0)), curveColour) << frequency;
        EXPECT_NE(PixelAt(*picture, frame.X(frequency), frame.Y(-3.0)), curveColour) << frequency;
    }
}

TEST(PlotFiles, SvgIsAScalableDrawingOfTheSameSize)
{
    const ScratchFolder dir;
    ResponseCurve curve {{20.0, 20000.0}, {-3.0, 3.0}, "Tilt", ""};
    const std::string path = dir / "tilt.svg";
    ASSERT_EQ(PlotFormatFor(path), PlotFormat::kSvg);
    std::string error;
    ASSERT_TRUE(WriteResponsePlot(path, PlotFormat::kSvg, curve, error)) << error;
    const std::string text = ReadText(path);
    // rfind from position 0 succeeds only for a prefix, so this checks that the file starts with
    // the XML declaration.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("viewBox=\"0 0 800 450\""), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);

    EXPECT_EQ(PlotFormatFor(dir / "plot.jpg"), PlotFormat::kNone);
    // A bare name with no dot before it names no format.
    EXPECT_EQ(PlotFormatFor("svg"), PlotFormat::kNone);
    // Writing into a folder that does not exist must fail and set an error message.
    EXPECT_FALSE(WriteResponsePlot(dir / "missing/folder/plot.png", PlotFormat::kPng, curve, error));
    EXPECT_FALSE(error.empty());
}
