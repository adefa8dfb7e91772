/*
 * Finds the player's movement once at start, then filters trigger entries with IsVulnerableBody
 * and passes the rest to the derived volume's PlayerEntered.
 */
#include "game/world/CrocodileVolume.h"

#include "game/run/PlayerMovement.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace rr {

void CrocodileVolume::Start() {
    GameObject* player = engine().FindWithTag("Player");
    playerMovement = player != nullptr ? player->GetComponent<PlayerMovement>() : nullptr;
}

void CrocodileVolume::OnTriggerEnter(Collider& other) {
    // Checking crocodile here lets the overrides use it without a test.
    if (crocodile == nullptr || !PlayerMovement::IsVulnerableBody(other, playerMovement)) {
        return;
    }
    PlayerEntered(other.transform().position());
}

}  // namespace rr
