/*
 * Computes a note's level directly from the time, with no running state, so times may be asked for
 * in any order. At picks the phase and uses Held for what comes before the release.
 */
#include "tools/sound_synth/Envelope.h"

#include <cmath>
#include <numbers>

namespace rr {

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack(attack), decay(decay), sustain(sustain), release(release) {}

double Envelope::Held(double t) const {
    // With an attack of 0 this branch is never taken for times from 0 up, so the division is not
    // reached.
    if (t < attack) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    }
    if (decay <= 0) {
        return sustain;
    }
    // Exponential approach: five time constants reach the sustain level to within one percent.
    return sustain + (1.0 - sustain) * std::exp(-5.0 * (t - attack) / decay);
}

double Envelope::At(double t, double gate) const {
    if (t <= 0) {
        return 0.0;
    }
    if (t < gate) {
        return Held(t);
    }
    double x = (t - gate) / release;
    if (x >= 1.0) {
        return 0.0;
    }
    // Starts from the level at the gate, even in mid-attack: with attack 0.1 and gate 0.05 the
    // release falls from 0.5, and halfway through it stands at 0.125.
    return Held(gate) * (1.0 - x) * (1.0 - x);
}

}  // namespace rr
