/*
 * Filters what enters the volume by tag and collider kind, and passes a match on to PlayerMovement
 * as PlayerStop.
 */
#include "game/run/CenterUp.h"

#include "game/run/PlayerMovement.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace rr {

void CenterUp::OnTriggerEnter(Collider& other) {
    if (playerMovement != nullptr && other.gameObject().CompareTag("Player") && !other.isTrigger) {
        playerMovement->PlayerStop();
    }
}

}  // namespace rr
