#pragma once
// On each centre-stop volume: the player's solid collider entering it ends a lane change toward the
// centre lane.

#include "platform/engine/Behaviour.h"

namespace rr {

class PlayerMovement;

class CenterUp : public Behaviour {
public:
    PlayerMovement* playerMovement = nullptr;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
