/*
 * Builds clips from float samples, 16-bit samples or a file to be streamed, and works out their
 * length in seconds. A rate of zero or less leaves the length at 0 instead of dividing by it.
 */
#include "platform/audio/AudioClip.h"

namespace rr {

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int sampleRate,
                     int channels)
    : name(std::move(name)), samples(std::move(samples)), sampleRate(sampleRate), channels(channels) {
    if (sampleRate > 0) {
        // Frames() reads the members, which are already set here. For example, 48000 stereo values
        // are 24000 frames, or one second at 24000 Hz.
        length = static_cast<float>(static_cast<double>(Frames()) / sampleRate);
    }
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<std::int16_t>> pcm16, int sampleRate,
                     int channels)
    : name(std::move(name)), pcm16(std::move(pcm16)), sampleRate(sampleRate), channels(channels) {
    if (sampleRate > 0) {
        length = static_cast<float>(static_cast<double>(Frames()) / sampleRate);
    }
}

AudioClip AudioClip::Streamed(std::string name, std::filesystem::path path, std::size_t frames,
                              int sampleRate, int channels) {
    AudioClip clip(std::move(name), 0.0f);
    clip.streamPath = std::move(path);
    clip.streamFrames = frames;
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    if (sampleRate > 0) {
        clip.length = static_cast<float>(static_cast<double>(frames) / sampleRate);
    }
    return clip;
}

}  // namespace rr
