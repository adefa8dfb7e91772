#pragma once
// ADSR level over a note's life. The attack rises on a half cosine and the release falls on a square
// curve to exactly zero, so every note starts and ends without a step.

namespace rr {

class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release);

    // Level at `t` seconds after the note began, released at `gate` seconds.
    double At(double t, double gate) const;
    double Length(double gate) const { return gate + release; }

private:
    double Held(double t) const;

    double attack;
    double decay;
    double sustain;
    double release;
};

}  // namespace rr
