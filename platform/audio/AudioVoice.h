#pragma once
// One slot of the fixed voice pool. The main thread writes the request half (under the device lock);
// the mixer owns the playback half and only ever reads the clip pointers, so it never frees anything.
// A streamed clip plays through one of the system's streams, which the voice points at while it plays.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"

namespace rr {

struct AudioVoice {
    // Request, written by the AudioSystem.
    AudioClipRef clip;
    const void* owner = nullptr;  // the AudioSource that started it; null for PlayClipAtPoint
    glm::vec3 position{0.0f};     // where PlayClipAtPoint placed it; all voices play centred for now
    float volume = 1.0f;          // the owner's volume
    float scale = 1.0f;           // this start's own factor
    bool loop = false;
    bool oneShot = false;
    bool beyondGameVolume = false;  // mixed after the game's volume is applied
    bool playing = false;           // taken: started and not stopped or finished
    bool paused = false;
    std::uint64_t startSerial = 0;  // start order, so the oldest one-shot is the one replaced
    std::uint32_t generation = 0;   // bumped on every start, so stale handles miss

    // Playback, advanced by the mixer.
    double cursor = 0.0;            // frames into the clip
    float gain = 0.0f;              // ramped towards volume (or 0) to avoid clicks
    bool sounding = false;          // still producing output, possibly only the fade-out after a stop
    AudioStream* stream = nullptr;  // a streamed clip's frames

    // A sound cut off by a restart or a replacement keeps fading out here while the new one fades in.
    AudioClipRef tailClip;
    double tailCursor = 0.0;
    float tailGain = 0.0f;
    bool tailLoop = false;
    AudioStream* tailStream = nullptr;
};

}  // namespace rr
