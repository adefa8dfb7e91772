#include "game/world/CrocodileKill.h"

#include "game/run/PlayerMovement.h"
#include "game/world/Crocodile.h"
#include "platform/physics/Collider.h"

namespace rr {

void CrocodileKill::Start() {
    GameObject* player = engine().FindWithTag("Player");
    playerMovement = player != nullptr ? player->GetComponent<PlayerMovement>() : nullptr;
}

void CrocodileKill::OnTriggerEnter(Collider& other) {
    if (crocodile == nullptr || !other.gameObject().CompareTag("Player") || other.isTrigger ||
        playerMovement == nullptr || playerMovement->ignorePlayerCollisions) {
        return;
    }
    crocodile->Kill(other.transform().position());
}

}  // namespace rr
