#pragma once
// The game's one random generator. Bounds follow the platform's rules: a float drawn between two
// bounds may return either bound; an integer drawn between two bounds never returns the upper one.
// The draws are computed here rather than with <random> distributions so that a seed gives the same
// numbers with every standard library.

#include <cstdint>
#include <random>

namespace rr {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator(seed) {}

    void Seed(std::uint32_t seed) { generator.seed(seed); }

    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // An integer in [min, max); returns min when the range is empty. With max < min the draw is
    // taken from (max, min], mirroring the platform.
    int Range(int min, int max);
    // A float in [0, 1], both ends included.
    float Value();
    std::uint32_t NextU32() { return static_cast<std::uint32_t>(generator()); }

private:
    std::uint32_t Below(std::uint32_t bound);

    std::mt19937 generator;
};

}  // namespace rr
