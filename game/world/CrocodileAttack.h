#pragma once
// On the crocodile's attack volume: the player's solid collider coming in (outside the invulnerable
// phase) makes the crocodile snap.

#include "platform/engine/Behaviour.h"

namespace rr {

class Collider;
class Crocodile;
class PlayerMovement;

class CrocodileAttack : public Behaviour {
public:
    Crocodile* crocodile = nullptr;  // set on the template
    PlayerMovement* playerMovement = nullptr;

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;
};

}  // namespace rr
