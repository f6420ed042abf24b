/*
 * Keeps the state every font shares in one function-local static made on first call: a live-font
 * count, two bitmaps that only grow until the last font is destroyed, and a cached emulation
 * answer that FontDestroyed leaves alone.
 */
#include "FontSharedState.h"

#include "PlatformText.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kGlyphCanvasMinimum = 256;
constexpr int kTextScratchMinimum = 4;

enum class Emulation { NotProbed, No, Yes };

struct SharedState {
    int liveFonts = 0;
    std::unique_ptr<LICE_SysBitmap> glyphCanvas;
    std::unique_ptr<LICE_SysBitmap> textScratch;
    Emulation emulation = Emulation::NotProbed;
    int probes = 0;
};

SharedState& shared()
{
    static SharedState state;
    return state;
}

// Makes the bitmap on first use; each side becomes the largest of the request, the minimum and the
// current size, so a 300 x 10 glyph canvas request on 256 x 256 gives 300 x 256.
LICE_SysBitmap& grown(std::unique_ptr<LICE_SysBitmap>& bitmap, int width, int height, int minimum)
{
    if (!bitmap) bitmap = std::make_unique<LICE_SysBitmap>();
    const int wantedWidth = std::max({width, minimum, bitmap->Width()});
    const int wantedHeight = std::max({height, minimum, bitmap->Height()});
    bitmap->Resize(wantedWidth, wantedHeight);
    return *bitmap;
}

}  // namespace

namespace FontShared {

void FontCreated() { ++shared().liveFonts; }

void FontDestroyed()
{
    SharedState& state = shared();
    if (--state.liveFonts > 0) return;
    // An extra FontDestroyed drives the count below zero; setting it back to 0 keeps the next
    // FontCreated counting from zero.
    state.liveFonts = 0;
    state.glyphCanvas.reset();
    state.textScratch.reset();
}

int LiveFonts() { return shared().liveFonts; }

LICE_SysBitmap& GlyphCanvas(int width, int height)
{
    return grown(shared().glyphCanvas, width, height, kGlyphCanvasMinimum);
}

LICE_SysBitmap& TextScratch(int width, int height)
{
    return grown(shared().textScratch, width, height, kTextScratchMinimum);
}

bool HoldsBitmaps() { return shared().glyphCanvas || shared().textScratch; }

bool PlatformTextUsable()
{
    if (!PlatformHasTextDrawing()) return false;
    SharedState& state = shared();
    if (state.emulation == Emulation::NotProbed) {
        // Counted only here, after the early return, so probes reaches at most 1 and stays 0 where
        // the platform draws no text.
        ++state.probes;
        state.emulation = PlatformTextIsEmulated() ? Emulation::Yes : Emulation::No;
    }
    return state.emulation == Emulation::No;
}

int PlatformTextProbes() { return shared().probes; }

}  // namespace FontShared
