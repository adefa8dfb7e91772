#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

namespace rr {

namespace {

struct Frame {
    float left;
    float right;
};

// Linear interpolation between neighbouring frames; past the end the next frame is the loop's first
// one, or a repeat of the last for a clip that ends there.
// A streamed clip reads its stream's window; a frame not decoded (yet) is silence.
Frame ReadFrame(const AudioClip& clip, const AudioStream* stream, double cursor, bool loop) {
    std::size_t frames = clip.Frames();
    std::size_t channels = static_cast<std::size_t>(clip.channels);
    // The clip needs at least one frame, as frames - 1 would wrap on zero. A cursor of 10.25 gives
    // index 10 and t 0.25, so a quarter of frame 11 is blended in.
    std::size_t index = std::min(static_cast<std::size_t>(cursor), frames - 1);
    std::size_t next = index + 1 < frames ? index + 1 : (loop ? 0 : index);
    float t = static_cast<float>(cursor - static_cast<double>(index));
    if (clip.Streamed()) {
        if (stream == nullptr || !stream->Holds(index)) {
            return {0.0f, 0.0f};
        }
        // With the following frame not decoded yet, the current one stands in for it, which holds
        // the level instead of blending in stale ring data.
        next = stream->Holds(next) ? next : index;
        float l0 = stream->Sample(index, 0);
        float r0 = stream->Sample(index, 1);
        return {l0 + (stream->Sample(next, 0) - l0) * t, r0 + (stream->Sample(next, 1) - r0) * t};
    }
    float a0 = clip.Sample(index * channels);
    float b0 = clip.Sample(next * channels);
    float left = a0 + (b0 - a0) * t;
    if (channels == 1) {
        return {left, left};
    }
    float a1 = clip.Sample(index * channels + 1);
    float b1 = clip.Sample(next * channels + 1);
    return {left, a1 + (b1 - a1) * t};
}

// The frames a streamed voice has played are given back to its stream, to be decoded anew ahead.
void ReleasePlayed(AudioStream* stream, const AudioClip* clip, double cursor) {
    if (stream != nullptr && clip != nullptr && clip->Streamed()) {
        // The cursor is cut to a whole frame, so the frame it stands in stays held: the next block
        // still interpolates from it.
        stream->ReleaseBefore(static_cast<std::size_t>(cursor));
    }
}

// Lands exactly on the target instead of overshooting, which is what lets the callers test for a
// gain of zero to see that a fade is over.
float StepTowards(float value, float target, float step) {
    if (value < target) {
        return std::min(value + step, target);
    }
    return std::max(value - step, target);
}

}  // namespace

AudioMixer::AudioMixer(int outputRate)
    : outputRate(outputRate),
      rampStep(1.0f / std::max(1.0f, kRampSeconds * static_cast<float>(outputRate))),
      limiter(outputRate) {}

void AudioMixer::Mix(float* out, int frames, AudioSystem& system) {
    Mix(out, frames, system.MixerVoices(), system.IsPaused(), system.Volume());
}

void AudioMixer::Mix(float* out, int frames, std::span<AudioVoice> voices, bool paused, float volume) {
    MixVoices(out, frames, voices, paused, volume);
    // Also while paused: the limiter still holds the last moments of the fade-out.
    limiter.Process(out, frames);
}

void AudioMixer::MixVoices(float* out, int frames, std::span<AudioVoice> voices, bool paused, float volume) {
    std::fill(out, out + 2 * frames, 0.0f);
    float masterTarget = paused ? 0.0f : volume;
    if (paused && masterGain <= 0.0f && ownGain <= 0.0f) {
        return;  // faded out: the voices wait where they are
    }
    float ownTarget = paused ? 0.0f : 1.0f;
    bool anyOwn = false;
    for (AudioVoice& voice : voices) {
        if (voice.beyondGameVolume) {
            anyOwn = true;
            continue;
        }
        if (voice.tailGain > 0.0f) {
            MixTail(out, frames, voice);
            ReleasePlayed(voice.tailStream, voice.tailClip.get(), voice.tailCursor);
        }
        if (voice.sounding) {
            MixVoice(out, frames, voice);
            ReleasePlayed(voice.stream, voice.clip.get(), voice.cursor);
        }
    }
    for (int f = 0; f < frames; ++f) {
        masterGain = StepTowards(masterGain, masterTarget, rampStep);
        out[2 * f] *= masterGain;
        out[2 * f + 1] *= masterGain;
    }
    if (anyOwn) {
        // Their own sound comes on top, at the pause's gain only. Mixed into a scratch block of the
        // mixer's, so this path allocates nothing either.
        for (int done = 0; done < frames; done += kOwnBlockFrames) {
            int n = std::min(kOwnBlockFrames, frames - done);
            std::fill(ownBlock.begin(), ownBlock.begin() + 2 * n, 0.0f);
            for (AudioVoice& voice : voices) {
                if (!voice.beyondGameVolume) {
                    continue;
                }
                if (voice.tailGain > 0.0f) {
                    MixTail(ownBlock.data(), n, voice);
                    ReleasePlayed(voice.tailStream, voice.tailClip.get(), voice.tailCursor);
                }
                if (voice.sounding) {
                    MixVoice(ownBlock.data(), n, voice);
                    ReleasePlayed(voice.stream, voice.clip.get(), voice.cursor);
                }
            }
            for (int f = 0; f < n; ++f) {
                ownGain = StepTowards(ownGain, ownTarget, rampStep);
                out[2 * (done + f)] += ownBlock[2 * f] * ownGain;
                out[2 * (done + f) + 1] += ownBlock[2 * f + 1] * ownGain;
            }
        }
    }
}

// Adds one voice to the block and moves its cursor on. It also retires the voice: sounding is
// cleared once a stop has faded out or the clip has ended, which makes the voice free for the pool
// again.
void AudioMixer::MixVoice(float* out, int frames, AudioVoice& voice) const {
    const AudioClip& clip = *voice.clip;
    if (!clip.HasSamples() || (clip.Streamed() && voice.stream == nullptr)) {
        voice.playing = false;
        voice.sounding = false;
        return;
    }
    double length = static_cast<double>(clip.Frames());
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output advances by 0.5.
    double step = static_cast<double>(clip.sampleRate) / outputRate;
    float target = voice.playing && !voice.paused ? voice.volume * voice.scale : 0.0f;
    // A clip that simply ends still fades over its last ramp, in case its file stops abruptly.
    double rampFrames = 1.0 / rampStep * step;
    for (int f = 0; f < frames; ++f) {
        voice.gain = StepTowards(voice.gain, target, rampStep);
        bool held = !voice.playing || voice.paused;
        // Tested after the gain step, so a fade runs down to zero before the voice halts. A paused
        // voice stays sounding and later resumes from this cursor.
        if (held && voice.gain <= 0.0f) {
            if (!voice.playing) {
                voice.sounding = false;
            }
            return;  // faded out after a stop, or paused in place
        }
        float gain = voice.gain;
        if (!voice.loop) {
            // Applied to the local gain only, so voice.gain keeps following its own target. With
            // 55.125 of 110.25 ramp frames left the factor is 0.5.
            gain *= static_cast<float>(std::min(1.0, (length - voice.cursor) / rampFrames));
        }
        Frame frame = ReadFrame(clip, voice.stream, voice.cursor, voice.loop);
        out[2 * f] += frame.left * gain;
        out[2 * f + 1] += frame.right * gain;
        voice.cursor += step;
        if (voice.cursor >= length) {
            if (voice.loop) {
                // The remainder is kept so the loop stays in time: 1000.4 in a clip of 1000 frames
                // goes on at 0.4.
                voice.cursor = std::fmod(voice.cursor, length);
            } else {
                voice.playing = false;
                voice.sounding = false;
                voice.gain = 0.0f;
                return;
            }
        }
    }
}

// Fades the replaced sound from the gain it had reached down to zero, with its own clip, cursor
// and loop flag. The caller checks tailGain first; a tail is set up from a sounding voice, so
// tailClip is there to read.
void AudioMixer::MixTail(float* out, int frames, AudioVoice& voice) const {
    const AudioClip& clip = *voice.tailClip;
    double length = static_cast<double>(clip.Frames());
    double step = static_cast<double>(clip.sampleRate) / outputRate;
    for (int f = 0; f < frames && voice.tailGain > 0.0f; ++f) {
        voice.tailGain = std::max(0.0f, voice.tailGain - rampStep);
        Frame frame = ReadFrame(clip, voice.tailStream, voice.tailCursor, voice.tailLoop);
        out[2 * f] += frame.left * voice.tailGain;
        out[2 * f + 1] += frame.right * voice.tailGain;
        voice.tailCursor += step;
        if (voice.tailCursor >= length) {
            if (!voice.tailLoop) {
                voice.tailGain = 0.0f;
            } else {
                voice.tailCursor = std::fmod(voice.tailCursor, length);
            }
        }
    }
}

}  // namespace rr
