#pragma once
// Mixes the voice pool into interleaved stereo float frames. Every gain change (start, stop, pause,
// volume, global pause) is a linear ramp of kRampSeconds, so nothing clicks. It runs inside the audio
// callback: it allocates nothing and never releases a clip (the main thread does that on reuse).
// Clips of another rate are resampled linearly; mono clips play on both sides. The sum goes through a
// peak limiter on its way out, so sounds started together never clip: the output is LatencyFrames()
// late and, while nothing nears full scale, otherwise exactly the sum.

#include <array>
#include <span>

#include "platform/audio/AudioVoice.h"
#include "platform/audio/PeakLimiter.h"

namespace rr {

class AudioSystem;

class AudioMixer {
public:
    static constexpr float kRampSeconds = 0.005f;

    explicit AudioMixer(int outputRate = 44100);

    int OutputRate() const { return outputRate; }
    int LatencyFrames() const { return limiter.LatencyFrames(); }

    // Writes `frames` stereo frames to `out` (2 * frames floats), advancing the voices. While the
    // global pause holds, the output fades to silence and the voices keep their places.
    void Mix(float* out, int frames, std::span<AudioVoice> voices, bool paused, float volume);
    // The same for a system's pool and switches; the caller holds the device lock.
    void Mix(float* out, int frames, AudioSystem& system);

private:
    void MixVoices(float* out, int frames, std::span<AudioVoice> voices, bool paused, float volume);
    void MixVoice(float* out, int frames, AudioVoice& voice) const;
    void MixTail(float* out, int frames, AudioVoice& voice) const;

    int outputRate;
    float rampStep;  // gain change per frame at full scale
    float masterGain = 0.0f;
    float ownGain = 0.0f;  // of the voices beyond the game's volume
    static constexpr int kOwnBlockFrames = 512;
    std::array<float, 2 * kOwnBlockFrames> ownBlock{};
    PeakLimiter limiter;
};

}  // namespace rr
