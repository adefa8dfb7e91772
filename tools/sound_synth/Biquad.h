#pragma once
// A second-order filter (the usual audio-cookbook low-, high- and band-pass), retunable while running
// so a cutoff can sweep through a note.

#include "tools/sound_synth/SynthInstrument.h"

namespace rr {

class Biquad {
public:
    void Set(FilterType type, double cutoff, double resonance, double sampleRate);
    double Process(double x);

private:
    FilterType type = FilterType::None;
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace rr
