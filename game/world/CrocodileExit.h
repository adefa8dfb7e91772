#pragma once
// On the volume that covers the whole crocodile: once it has left the bottom spike, the crocodile
// is out of play behind the player and goes back to its pool.

#include "platform/engine/Behaviour.h"

namespace rr {

class Collider;
class Crocodile;

class CrocodileExit : public Behaviour {
public:
    Crocodile* crocodile = nullptr;  // set on the template

    void OnTriggerExit(Collider& other) override;
};

}  // namespace rr
