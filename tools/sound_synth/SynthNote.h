#pragma once
// One note of a score, placed in beats; chords are several notes at the same start.

namespace rr {

struct SynthNote {
    int instrument = 0;
    double startBeat = 0.0;
    double beats = 1.0;
    double frequency = 440.0;
    double volume = 1.0;
};

}  // namespace rr
