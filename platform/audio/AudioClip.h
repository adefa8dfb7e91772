#pragma once
// A sound: its name, its length and, when loaded from a file, its decoded samples. A clip without
// samples still keeps the timing, so the game behaves the same with or without sound data.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rr {

struct AudioClip {
    AudioClip() = default;
    AudioClip(std::string name, float length) : name(std::move(name)), length(length) {}
    // Length follows from the samples: frames / rate.
    AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int sampleRate,
              int channels);

    std::string name;
    float length = 0.0f;  // seconds
    // Interleaved frames in [-1, 1]; shared, so copies of a clip never copy the sound.
    std::shared_ptr<const std::vector<float>> samples;
    int sampleRate = 0;
    int channels = 0;

    std::size_t Frames() const {
        return samples && channels > 0 ? samples->size() / static_cast<std::size_t>(channels) : 0;
    }
    bool HasSamples() const { return Frames() > 0 && sampleRate > 0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rr
