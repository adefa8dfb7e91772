#pragma once
// What to start on a voice: the clip, who owns it, how loud, whether it loops, and whether it is a
// one-shot (one-shots may be replaced when the pool is full; main clips never are).

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"

namespace rr {

struct AudioVoiceRequest {
    AudioClipRef clip;
    const void* owner = nullptr;
    float volume = 1.0f;  // the owner's volume; follows the owner when it changes
    float scale = 1.0f;   // this start's own factor (a one-shot's volumeScale)
    bool loop = false;
    bool oneShot = false;
    // Sound the game's volume does not reach, as a rewarded video plays its own while the game is
    // muted for it; the global pause still holds it.
    bool beyondGameVolume = false;
    glm::vec3 position{0.0f};
};

}  // namespace rr
