/*
 * Passes a 2D velocity, widened with z 0, to the PlayerMovement found in Start, applying it on one
 * animation event and removing it on the other. Without a PlayerMovement both do nothing.
 */
#include "game/characters/PlayerThrust.h"

#include "game/run/PlayerMovement.h"
#include "platform/engine/GameObject.h"

namespace rr {

void PlayerThrust::Start() {
    playerMovement = gameObject().GetComponentInParent<PlayerMovement>();
}

void PlayerThrust::ApplyThrust() {
    if (playerMovement != nullptr) {
        playerMovement->ApplyThrust(glm::vec3(thrustVelocity, 0.0f));
    }
}

void PlayerThrust::RemoveThrust() {
    if (playerMovement != nullptr) {
        playerMovement->RemoveThrust(glm::vec3(thrustVelocity, 0.0f));
    }
}

// Returns true only for the two names handled here, even when no PlayerMovement was found.
bool PlayerThrust::OnAnimationEvent(std::string_view name) {
    if (name == "ApplyThrust") {
        ApplyThrust();
        return true;
    }
    if (name == "RemoveThrust") {
        RemoveThrust();
        return true;
    }
    return false;
}

}  // namespace rr
