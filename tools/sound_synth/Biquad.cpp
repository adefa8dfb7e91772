/*
 * Filters one sample at a time from the last two inputs and outputs. Set works out the
 * coefficients and Process applies them; Set leaves the sample history alone, so retuning between
 * samples carries on from the current signal.
 */
#include "tools/sound_synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rr {

void Biquad::Set(FilterType filterType, double cutoff, double resonance, double sampleRate) {
    type = filterType;
    if (type == FilterType::None) {
        return;
    }
    // The upper limit stays below half the sample rate, where the filter formulas break down: at
    // 44100 Hz the cutoff stops at 19845 Hz.
    double frequency = std::clamp(cutoff, 20.0, 0.45 * sampleRate);
    double w = 2.0 * std::numbers::pi * frequency / sampleRate;
    double alpha = std::sin(w) / (2.0 * resonance);
    double c = std::cos(w);
    double a0 = 1.0 + alpha;
    switch (type) {
        case FilterType::LowPass:
            b0 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            b2 = b0;
            break;
        case FilterType::HighPass:
            b0 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            b2 = b0;
            break;
        case FilterType::BandPass:
            // Peak gain 1 at the centre, whatever the resonance.
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
        case FilterType::None:
            break;
    }
    // Dividing by a0 here spares Process a division per sample.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
    if (type == FilterType::None) {
        return x;
    }
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must be shifted before the newer one is overwritten.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

}  // namespace rr
