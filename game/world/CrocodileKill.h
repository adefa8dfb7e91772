#pragma once
// On the crocodile's jaws volume: the player's solid collider coming in (outside the invulnerable
// phase) is caught.

#include "platform/engine/Behaviour.h"

namespace rr {

class Collider;
class Crocodile;
class PlayerMovement;

class CrocodileKill : public Behaviour {
public:
    Crocodile* crocodile = nullptr;  // set on the template
    PlayerMovement* playerMovement = nullptr;

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;
};

}  // namespace rr
