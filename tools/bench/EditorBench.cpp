// The editor's drawing at display scales 1, 1.5 and 2: a full-panel paint, the
// frame tick that repaints one knob after a wheel step, and a change of scale,
// through the product's own editor (no window: the surface alone). Before the timings it prints the memory
// the decoded pictures of each scale take. vorla-editor-bench [benchmark options]
#include "IGraphics.h"
#include "IPlugVST3.h"
#include "PanelLayout.h"
#include "PluginEntry.h"
#include "ScaledPicture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The product with its editor at a scale, released when done.
struct Product {
    IPlugVST3* plug = CreateVst3Product();
    IGraphics* editor = dynamic_cast<IGraphics*>(plug->Editor());

    explicit Product(double scale) { editor->setScale(scale); }
    ~Product() { plug->release(); }
};

double ScaleOf(const benchmark::State& state) { return double(state.range(0)) / 100.0; }

void FullPanelPaint(benchmark::State& state)
{
    Product product(ScaleOf(state));
    const PixelRect panel {0, 0, kPanelWidth, kPanelHeight};
    for (auto _ : state) {
        product.editor->paintControls(panel);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * product.editor->scaledWidth() * product.editor->scaledHeight());
}

// High turned by one wheel notch up and down: each tick repaints its rectangle.
void KnobTick(benchmark::State& state)
{
    Product product(ScaleOf(state));
    const PanelElement& high = kPanelElements[kPanelHigh];
    const int x = high.x + high.width / 2, y = high.y + high.height / 2;
    product.editor->onFrameTick();  // the first tick paints everything
    int notch = 1;
    for (auto _ : state) {
        product.editor->onMouseWheel(x, y, MouseMods(), notch);
        notch = -notch;
        product.editor->onFrameTick();
        benchmark::ClobberMemory();
    }
}

// What a change of scale costs until the panel shows again, as a host's drag on
// the window edge makes many: the new surface and the first full paint, which
// resamples the frames on show (at 2 they are drawn as they are).
void ScaleChange(benchmark::State& state)
{
    Product product(1.0);
    const PixelRect panel {0, 0, kPanelWidth, kPanelHeight};
    product.editor->setScale(2.0);
    product.editor->paintControls(panel);  // the 2x pictures decoded once, as on a first open
    for (auto _ : state) {
        product.editor->setScale(ScaleOf(state));
        product.editor->paintControls(panel);
        state.PauseTiming();
        product.editor->setScale(1.0);
        state.ResumeTiming();
    }
}

BENCHMARK(FullPanelPaint)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(KnobTick)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleChange)->Arg(150)->Arg(175)->Arg(200)->Arg(300)->Iterations(5)->Unit(benchmark::kMillisecond);

// The bytes the pictures drawn at `scale` occupy once decoded and, away from 1
// and 2, with every frame resampled.
double PictureMegabytes(IGraphics& editor, double scale)
{
    double bytes = 0;
    for (const PanelElement& element : kPanelElements) {
        if (!element.picture) continue;
        const BitmapStrip strip = editor.fetchStrip(element.pictureId, element.picture, element.frames);
        const std::unique_ptr<LICE_IBitmap> doubleSize(
            editor.decodeImageResource(element.doubleSizeId, element.doubleSizePicture));
        const LICE_IBitmap* image = scale == 1.0 ? strip.image : scale == 2.0 ? doubleSize.get() : nullptr;
        if (image) bytes += 4.0 * image->RowStride() * image->Height();
        if (image) continue;
        ScaledPicture picture(strip, doubleSize.get(), scale);
        for (int frame = 0; frame < strip.frameCount(); ++frame)
            picture.source(strip.horizontal ? strip.sourceOffset(frame) : 0,
                           strip.horizontal ? 0 : strip.sourceOffset(frame), 0, 0, 1, 1);
        bytes += picture.resampledBytes();
    }
    return bytes / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    {
        Product product(1.0);
        for (double scale : {1.0, 1.5, 2.0})
            std::printf("pictures at scale %.1f: %.1f MiB decoded\n", scale, PictureMegabytes(*product.editor, scale));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
