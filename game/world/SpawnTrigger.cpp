#include "game/world/SpawnTrigger.h"

#include "game/world/Obstacle.h"
#include "game/world/Spawner.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace rr {

void SpawnTrigger::OnTriggerEnter(Collider& other) {
    // An obstacle may be built of several volumes on its parts; all of them carry the row of the whole.
    Obstacle* obstacle = other.gameObject().GetComponentInParent<Obstacle>();
    if (obstacle == nullptr || obstacle->spawnTag == currentSpawnTag) {
        return;
    }
    currentSpawnTag = obstacle->spawnTag;
    spawner->Spawn();
}

}  // namespace rr
