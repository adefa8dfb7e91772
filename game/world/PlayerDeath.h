#pragma once
// The one way the player dies, whatever killed it (an obstacle, a predator's jaws, the bottom spike):
// the music stops, the death sound and particles play where it happened, the device vibrates if
// allowed, the wake stays behind, the player is switched off, the death is traced and the run
// controller hears of it. A player already switched off (both its colliders in one step) dies once.

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"

namespace rr {

class AudioSource;
class GameController;

struct PlayerDeath {
    AudioClipRef sound;
    Template particles;

    void Kill(Engine& engine, GameObject& player, const glm::vec3& where, std::string_view by,
              AudioSource* music, GameController* gameController) const;
};

}  // namespace rr
