#pragma once

#include "SoundFile.h"

namespace vorla::render {

// A short musical pattern to hear the equaliser on: four bars at 120 beats a minute
// of kick, snare and hi-hat, a bass line and chords (A minor, F, C, G), stereo,
// peaking at -6 dBFS. The same samples on every run.
Sound MakeMusic(int sampleRate);

}  // namespace vorla::render
