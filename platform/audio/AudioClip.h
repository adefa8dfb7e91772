#pragma once
// A sound: its name, its length and, when loaded from a file, its decoded samples. A clip without
// samples still keeps the timing, so the game behaves the same with or without sound data. Sounds
// of 16-bit files stay 16-bit in memory (half the size of floats); the mixer reads either. Music is
// not held at all: a streamed clip keeps its file's name and layout, and a voice that plays it reads the
// file through an AudioStream.

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
    AudioClip(std::string name, std::shared_ptr<const std::vector<std::int16_t>> pcm16, int sampleRate,
              int channels);

    // A clip read from `path` as it plays: `frames` frames of `channels` at `sampleRate`.
    static AudioClip Streamed(std::string name, std::filesystem::path path, std::size_t frames,
                              int sampleRate, int channels);

    std::string name;
    float length = 0.0f;  // seconds
    // Interleaved frames in [-1, 1]; shared, so copies of a clip never copy the sound.
    std::shared_ptr<const std::vector<float>> samples;
    // Or the same as 16-bit integers (full scale 32768), when the file held those.
    std::shared_ptr<const std::vector<std::int16_t>> pcm16;
    int sampleRate = 0;
    int channels = 0;
    // Or, for a streamed clip, the file and its frame count.
    std::filesystem::path streamPath;
    std::size_t streamFrames = 0;

    bool Streamed() const { return !streamPath.empty(); }
    std::size_t Frames() const {
        if (Streamed()) {
            return streamFrames;
        }
        std::size_t values = samples ? samples->size() : pcm16 ? pcm16->size() : 0;
        return channels > 0 ? values / static_cast<std::size_t>(channels) : 0;
    }
    // Interleaved sample `i` in [-1, 1]; i < Frames() * channels. Not for a streamed clip.
    float Sample(std::size_t i) const {
        return samples ? (*samples)[i] : static_cast<float>((*pcm16)[i]) * (1.0f / 32768.0f);
    }
    bool HasSamples() const { return Frames() > 0 && sampleRate > 0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rr
