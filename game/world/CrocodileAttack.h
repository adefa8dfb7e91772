#pragma once
// On the crocodile's attack volume: the player's solid collider coming in (outside the invulnerable
// phase) makes the crocodile snap.

#include "game/world/CrocodileVolume.h"

namespace rr {

class CrocodileAttack : public CrocodileVolume {
protected:
    void PlayerEntered(const glm::vec3& where) override;
};

}  // namespace rr
