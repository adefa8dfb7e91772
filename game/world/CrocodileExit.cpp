/*
 * Reports the crocodile as out of view when this volume leaves a collider tagged "BotSpike".
 */
#include "game/world/CrocodileExit.h"

#include "game/world/Crocodile.h"
#include "platform/physics/Collider.h"

namespace rr {

void CrocodileExit::OnTriggerExit(Collider& other) {
    if (crocodile != nullptr && other.gameObject().CompareTag("BotSpike")) {
        crocodile->InvokeObstacleNotVisible();
    }
}

}  // namespace rr
