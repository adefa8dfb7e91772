#pragma once
// Rendered sound: interleaved float frames with their channel count and rate.

#include <cstddef>
#include <vector>

namespace rr {

struct SynthBuffer {
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 44100;

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

}  // namespace rr
