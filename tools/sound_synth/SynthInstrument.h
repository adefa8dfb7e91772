#pragma once
// How one voice of a score sounds: waveform, ADSR envelope, pitch movement, filter, placement and how
// much of it feeds the echo. Times are in seconds, pitch changes in semitones.

#include <string>

namespace rr {

enum class Waveform { Sine, Triangle, SoftSquare, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct SynthInstrument {
    std::string name;
    Waveform wave = Waveform::Sine;
    double volume = 1.0;
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;  // level held after the decay, 0..1
    double release = 0.08;
    double gate = 1.0;         // share of the written note length held before the release
    double softness = 3.0;     // soft square drive: higher is squarer
    double unisonCents = 0.0;  // above 0: two extra copies detuned up and down, for width
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;
    double vibratoDelay = 0.0;
    double slide = 0.0;  // pitch glide over slideTime
    double slideTime = 0.1;
    FilterType filter = FilterType::None;
    double cutoff = 8000.0;
    double cutoffEnd = 0.0;  // above 0: the cutoff moves there over sweepTime
    double sweepTime = 0.2;
    double resonance = 0.707;
    double pan = 0.0;   // -1 left .. 1 right
    double send = 0.0;  // share fed to the echoes
};

}  // namespace rr
