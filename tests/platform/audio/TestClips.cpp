/*
 * Builds each clip's samples in a shared float vector and hands it to a new AudioClip with its
 * rate and channel count. No audio file is read, so a test knows every sample beforehand.
 */
#include "tests/platform/audio/TestClips.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace rr::test {

AudioClipRef ConstantClip(std::string name, float value, int frames, int rate) {
    // A negative count would become a huge size in the cast; the loops below would give an empty
    // clip instead.
    auto samples = std::make_shared<std::vector<float>>(static_cast<std::size_t>(frames), value);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate, 1);
}

AudioClipRef StereoConstantClip(std::string name, float left, float right, int frames, int rate) {
    auto samples = std::make_shared<std::vector<float>>();
    // Samples are interleaved, so two frames are stored as left, right, left, right.
    for (int i = 0; i < frames; ++i) {
        samples->push_back(left);
        samples->push_back(right);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate, 2);
}

AudioClipRef SineClip(std::string name, int frames, int cycles, float amplitude, int rate) {
    auto samples = std::make_shared<std::vector<float>>();
    for (int i = 0; i < frames; ++i) {
        // With 100 frames and 1 cycle, sample 25 is the peak. Sample 100 would equal sample 0, so
        // it is left out and a loop does not repeat it.
        samples->push_back(amplitude *
                           static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles * i / frames)));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate, 1);
}

}  // namespace rr::test
