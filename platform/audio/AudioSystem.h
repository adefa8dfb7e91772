#pragma once
// The game-wide sound state: one pause that silences every voice at once, a master volume, and a fixed
// pool of voices that sources and PlayClipAtPoint start. A device backend mixes the pool; without one
// the pool is still kept (nothing consumes it, so a one-shot ends only when stopped or replaced).
// Every method here is for the main thread; voice changes take the device lock when one is attached.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/AudioVoiceHandle.h"
#include "platform/audio/AudioVoiceRequest.h"
#include "platform/engine/Log.h"

namespace rr {

class AudioSystem {
public:
    static constexpr int kVoiceCount = 32;
    // Streamed clips playing at once, fade-outs included: the music, the one it replaces, and spares.
    static constexpr int kStreamCount = 4;

    bool IsPaused() const { return paused; }
    void SetPaused(bool value);
    float Volume() const { return volume; }
    void SetVolume(float value);

    void SetPauseObserver(std::function<void(bool)> observer) { onPause = std::move(observer); }

    // Takes a free voice, else one that is only fading out, else the oldest one-shot's. An empty
    // handle when every voice holds a main clip, when the clip has no samples, or when a one-shot
    // comes during the global pause (sound is off then; it must not burst out on resume).
    // `reuse` restarts that voice in place when it is still the caller's, as a source's main clip does.
    AudioVoiceHandle Start(const AudioVoiceRequest& request, AudioVoiceHandle reuse = {});
    // A one-shot owned by nobody.
    AudioVoiceHandle PlayClipAtPoint(const AudioClipRef& clip, const glm::vec3& position,
                                     float volume = 1.0f);
    void Stop(AudioVoiceHandle handle);
    void SetVoicePaused(AudioVoiceHandle handle, bool value);
    void SetVoiceLoop(AudioVoiceHandle handle, bool value);

    // Everything one owner started.
    void StopOwner(const void* owner);
    void SetOwnerPaused(const void* owner, bool value);
    void SetOwnerVolume(const void* owner, float value);

    // Started and not yet stopped, finished or replaced.
    bool IsVoicePlaying(AudioVoiceHandle handle) const;
    int PlayingVoiceCount() const;
    const AudioVoice& VoiceAt(int index) const { return voices[static_cast<std::size_t>(index)]; }

    // Decodes ahead for every streamed clip a voice plays, once a frame, and logs a damaged file once.
    // Nothing to do without a device: nothing plays then.
    void FeedStreams(Log& log);

    // Device side. The lock pair must exclude the mixer; the mixer then reads MixerVoices() with it held.
    void AttachDevice(std::function<void()> lock, std::function<void()> unlock);
    void DetachDevice();
    bool HasDevice() const { return static_cast<bool>(lockDevice); }
    std::span<AudioVoice> MixerVoices() { return voices; }

private:
    class DeviceLock;

    AudioVoice* Find(AudioVoiceHandle handle);
    const AudioVoice* Find(AudioVoiceHandle handle) const;
    int PickVoice() const;
    void Halt(AudioVoice& voice);
    // A stream no voice reads, preferably one open on `clip`; else one only a fade-out reads, which is
    // cut. Null when every one carries a clip that is playing.
    AudioStream* PickStream(const AudioClip* clip);
    bool StreamInUse(const AudioStream* stream, bool countTails) const;

    std::array<AudioVoice, kVoiceCount> voices;
    std::array<std::unique_ptr<AudioStream>, kStreamCount> streams;  // made when first needed
    std::string streamError;  // a stream that could not start, for the next FeedStreams
    std::uint64_t nextSerial = 1;
    bool paused = false;
    float volume = 1.0f;
    std::function<void(bool)> onPause;
    std::function<void()> lockDevice;
    std::function<void()> unlockDevice;
};

}  // namespace rr
