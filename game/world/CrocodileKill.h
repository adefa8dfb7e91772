#pragma once
// On the crocodile's jaws volume: the player's solid collider coming in (outside the invulnerable
// phase) is caught.

#include "game/world/CrocodileVolume.h"

namespace rr {

class CrocodileKill : public CrocodileVolume {
protected:
    void PlayerEntered(const glm::vec3& where) override;
};

}  // namespace rr
