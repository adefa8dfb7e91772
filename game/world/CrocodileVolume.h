#pragma once
// One of the crocodile's volumes: it finds the player's movement at its start and tells the crocodile
// when the player's solid collider comes in outside the invulnerable phase.

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class Collider;
class Crocodile;
class PlayerMovement;

class CrocodileVolume : public Behaviour {
public:
    Crocodile* crocodile = nullptr;  // set on the template
    PlayerMovement* playerMovement = nullptr;

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;

    // The player came in at `where` (`crocodile` is set).
    virtual void PlayerEntered(const glm::vec3& where) = 0;
};

}  // namespace rr
