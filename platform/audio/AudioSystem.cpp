/*
 * Keeps the pool of voices and the few streams that feed music to them. Start claims a voice, and
 * a stream if the clip needs one; stopping and pausing only set flags, and the mixer does the
 * fading and clears sounding when it is done. Both sides work on the same voices, so access here
 * goes through DeviceLock. Callers hold handles of index and generation, which stop matching once
 * the voice ends or is restarted. FeedStreams has to be called regularly, as it refills the
 * streams and logs what went wrong with them.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace rr {

// Holds the device lock for a scope, so the mixer never sees a voice half changed.
class AudioSystem::DeviceLock {
public:
    // Takes a const system so that const queries can lock too. With no device attached the
    // functions are empty and the lock does nothing.
    explicit DeviceLock(const AudioSystem& system) : system(system) {
        if (system.lockDevice) {
            system.lockDevice();
        }
    }
    ~DeviceLock() {
        if (system.unlockDevice) {
            system.unlockDevice();
        }
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    const AudioSystem& system;
};

void AudioSystem::SetPaused(bool value) {
    if (value == paused) {
        return;
    }
    {
        DeviceLock lock(*this);
        paused = value;
    }
    // Called after the lock is released, so the callback can use methods that take it, and only on
    // a real change.
    if (onPause) {
        onPause(value);
    }
}

void AudioSystem::SetVolume(float value) {
    DeviceLock lock(*this);
    volume = std::clamp(value, 0.0f, 1.0f);
}

// Prefers a voice with nothing left to hear, then the first one fading after a stop, then the
// one-shot with the lowest serial: of serials 7 and 4, the 4 gives way. Gives -1 when every voice
// plays something other than a one-shot, as those are not cut off for a new sound.
int AudioSystem::PickVoice() const {
    int fading = -1;
    int oldestOneShot = -1;
    for (int i = 0; i < kVoiceCount; ++i) {
        const AudioVoice& voice = voices[static_cast<std::size_t>(i)];
        if (!voice.playing && !voice.sounding && voice.tailGain <= 0.0f) {
            return i;
        }
        if (!voice.playing) {
            fading = fading < 0 ? i : fading;
        } else if (voice.oneShot &&
                   (oldestOneShot < 0 ||
                    voice.startSerial < voices[static_cast<std::size_t>(oldestOneShot)].startSerial)) {
            oldestOneShot = i;
        }
    }
    return fading >= 0 ? fading : oldestOneShot;
}

AudioVoiceHandle AudioSystem::Start(const AudioVoiceRequest& request, AudioVoiceHandle reuse) {
    // One-shots asked for during the global pause are dropped rather than saved up; other sounds
    // are accepted.
    if (!request.clip || !request.clip->HasSamples() || (request.oneShot && paused)) {
        return {};
    }
    DeviceLock lock(*this);
    // A handle that still matches keeps its voice, which is how a restart fades over itself. One
    // that has ended falls back to the pool.
    int index = Find(reuse) != nullptr ? reuse.index : PickVoice();
    if (index < 0) {
        return {};
    }
    // The stream is settled before the voice is touched, so on failure a reused voice goes on with
    // what it was playing. That voice's current stream counts as in use, so the new sound gets
    // another one and the old can still feed the tail.
    AudioStream* stream = nullptr;
    if (request.clip->Streamed() && HasDevice()) {
        // Nothing reads a stream without a device, so only then is the file opened and decoded.
        stream = PickStream(request.clip.get());
        std::string why = stream == nullptr ? "every stream is busy" : "";
        if (stream == nullptr || !stream->Start(request.clip, why)) {
            // Only noted here; FeedStreams logs it.
            streamError = "Music '" + request.clip->name + "' plays silent: " + why;
            return {};
        }
        // Filled at once, so the mixer's first block already finds frames.
        stream->Fill(request.loop);
    }
    AudioVoice& voice = voices[static_cast<std::size_t>(index)];
    if (voice.sounding) {
        // Whatever this voice still plays fades out under the new sound instead of stopping dead.
        voice.tailClip = voice.clip;
        voice.tailCursor = voice.cursor;
        voice.tailGain = voice.gain;
        voice.tailLoop = voice.loop;
        voice.tailStream = voice.stream;
    }
    voice.stream = stream;
    voice.clip = request.clip;
    voice.owner = request.owner;
    voice.position = request.position;
    voice.volume = request.volume;
    voice.scale = request.scale;
    voice.loop = request.loop;
    voice.oneShot = request.oneShot;
    voice.beyondGameVolume = request.beyondGameVolume;
    voice.playing = true;
    voice.paused = false;
    // The serial orders voices by age for PickVoice; the generation makes earlier handles to this
    // voice stale.
    voice.startSerial = nextSerial++;
    ++voice.generation;
    voice.cursor = 0.0;
    voice.gain = 0.0f;
    // Only the mixer ends a sounding voice, so without a device the flag would stay set and the
    // voice would not count as idle again.
    voice.sounding = HasDevice();
    return {index, voice.generation};
}

AudioVoiceHandle AudioSystem::PlayClipAtPoint(const AudioClipRef& clip, const glm::vec3& position,
                                              float volumeValue) {
    AudioVoiceRequest request;
    request.clip = clip;
    request.volume = volumeValue;
    request.oneShot = true;
    request.position = position;
    return Start(request);
}

// Leaves sounding set, so the mixer can fade the voice out. The caller holds the device lock.
void AudioSystem::Halt(AudioVoice& voice) {
    voice.playing = false;
    voice.paused = false;
    voice.owner = nullptr;
}

void AudioSystem::Stop(AudioVoiceHandle handle) {
    DeviceLock lock(*this);
    if (AudioVoice* voice = Find(handle)) {
        Halt(*voice);
    }
}

void AudioSystem::SetVoicePaused(AudioVoiceHandle handle, bool value) {
    DeviceLock lock(*this);
    if (AudioVoice* voice = Find(handle)) {
        voice->paused = value;
    }
}

void AudioSystem::SetVoiceLoop(AudioVoiceHandle handle, bool value) {
    DeviceLock lock(*this);
    if (AudioVoice* voice = Find(handle)) {
        voice->loop = value;
    }
}

void AudioSystem::StopOwner(const void* owner) {
    DeviceLock lock(*this);
    for (AudioVoice& voice : voices) {
        // A voice that ran to its end keeps its owner pointer, so the playing test is needed to
        // pass over such leftovers.
        if (voice.playing && voice.owner == owner) {
            Halt(voice);
        }
    }
}

void AudioSystem::SetOwnerPaused(const void* owner, bool value) {
    DeviceLock lock(*this);
    for (AudioVoice& voice : voices) {
        if (voice.playing && voice.owner == owner) {
            voice.paused = value;
        }
    }
}

void AudioSystem::SetOwnerVolume(const void* owner, float value) {
    DeviceLock lock(*this);
    for (AudioVoice& voice : voices) {
        if (voice.playing && voice.owner == owner) {
            voice.volume = value;
        }
    }
}

bool AudioSystem::IsVoicePlaying(AudioVoiceHandle handle) const {
    DeviceLock lock(*this);
    // A paused voice still counts, since pausing leaves its playing flag set.
    return Find(handle) != nullptr;
}

int AudioSystem::PlayingVoiceCount() const {
    DeviceLock lock(*this);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const AudioVoice& v) { return v.playing; }));
}

// Tries a free stream already on this clip, then any free one, then an empty slot, and last a
// stream that only a fade-out still reads. Null when all are playing. It reads and changes voices,
// so the caller holds the device lock.
AudioStream* AudioSystem::PickStream(const AudioClip* clip) {
    AudioStream* idle = nullptr;
    for (auto& stream : streams) {
        if (stream && !StreamInUse(stream.get(), true)) {
            if (stream->Clip() == clip) {
                return stream.get();  // already open on this file: only rewound
            }
            // Remembered while the search goes on, as a later stream may have this clip open.
            idle = idle != nullptr ? idle : stream.get();
        }
    }
    if (idle != nullptr) {
        return idle;
    }
    for (auto& stream : streams) {
        if (!stream) {
            stream = std::make_unique<AudioStream>();
            return stream.get();
        }
    }
    for (auto& stream : streams) {
        if (!StreamInUse(stream.get(), false)) {
            // The fading voices are detached first, or they would read the new clip's frames from
            // the refilled window.
            for (AudioVoice& voice : voices) {
                if (voice.tailStream == stream.get()) {
                    voice.tailGain = 0.0f;  // a few milliseconds of fade-out give way to a new start
                    voice.tailStream = nullptr;
                }
            }
            return stream.get();
        }
    }
    return nullptr;
}

// A stopped voice holds its stream until it has faded out. With countTails false, fade-outs of
// replaced sounds are ignored.
bool AudioSystem::StreamInUse(const AudioStream* stream, bool countTails) const {
    return std::any_of(voices.begin(), voices.end(), [&](const AudioVoice& voice) {
        return (voice.stream == stream && (voice.playing || voice.sounding)) ||
               (countTails && voice.tailStream == stream && voice.tailGain > 0.0f);
    });
}

void AudioSystem::FeedStreams(Log& log) {
    if (!HasDevice()) {
        return;
    }
    // One line per stream and a last one for a failed start. They are gathered under the lock and
    // logged after it, so the mixer does not wait on the log.
    std::array<std::string, kStreamCount + 1> damage;
    {
        DeviceLock lock(*this);
        damage[kStreamCount].swap(streamError);
        for (std::size_t s = 0; s < streams.size(); ++s) {
            AudioStream* stream = streams[s].get();
            if (stream == nullptr) {
                continue;
            }
            for (const AudioVoice& voice : voices) {
                if (voice.stream == stream && (voice.playing || voice.sounding)) {
                    stream->Fill(voice.loop);
                    // One reader is enough: a stream is not handed out again while a voice uses
                    // it, so a single loop flag decides how it fills.
                    break;
                }
                if (voice.tailStream == stream && voice.tailGain > 0.0f) {
                    stream->Fill(voice.tailLoop);
                    break;
                }
            }
            damage[s] = stream->TakeError();
        }
    }
    for (const std::string& line : damage) {
        if (!line.empty()) {
            // A failed start brings its own full sentence; a stream's damage report is only a path
            // and reason, and gets the prefix.
            log.Warning(line.rfind("Music ", 0) == 0 ? line : "Music plays silent from here: " + line);
        }
    }
}

void AudioSystem::AttachDevice(std::function<void()> lock, std::function<void()> unlock) {
    lockDevice = std::move(lock);
    unlockDevice = std::move(unlock);
}

void AudioSystem::DetachDevice() {
    {
        DeviceLock lock(*this);
        // Nothing mixes any more, so nothing is left fading.
        for (AudioVoice& voice : voices) {
            // Playing is left alone, so handles stay valid. A fade cut off here would otherwise
            // keep its voice from becoming idle.
            voice.sounding = false;
            voice.gain = 0.0f;
            voice.tailGain = 0.0f;
        }
    }
    // Cleared only after the scope above, whose lock still needs unlockDevice to let go.
    lockDevice = nullptr;
    unlockDevice = nullptr;
}

AudioVoice* AudioSystem::Find(AudioVoiceHandle handle) {
    return const_cast<AudioVoice*>(std::as_const(*this).Find(handle));
}

// Null for an index out of range, an ended voice or a reused one: a handle to voice 3, generation
// 7, is stale once that voice restarts as 8.
const AudioVoice* AudioSystem::Find(AudioVoiceHandle handle) const {
    if (handle.index < 0 || handle.index >= kVoiceCount) {
        return nullptr;
    }
    const AudioVoice& voice = voices[static_cast<std::size_t>(handle.index)];
    return voice.playing && voice.generation == handle.generation ? &voice : nullptr;
}

}  // namespace rr
