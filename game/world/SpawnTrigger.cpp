#include "game/world/SpawnTrigger.h"

#include <algorithm>

#include "game/world/Obstacle.h"
#include "game/world/Spawner.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace rr {

void SpawnTrigger::OnEnable() {
    if (spawner != nullptr) {
        spawner->OnNewestRowLeftPlay.Add(this, &SpawnTrigger::HandleNewestRowLeftPlay);
    }
}

void SpawnTrigger::OnDisable() {
    if (spawner != nullptr) {
        spawner->OnNewestRowLeftPlay.Remove(this, &SpawnTrigger::HandleNewestRowLeftPlay);
    }
}

void SpawnTrigger::OnTriggerEnter(Collider& other) {
    // An obstacle may be built of several volumes on its parts; all of them carry the row of the whole.
    Obstacle* obstacle = other.gameObject().GetComponentInParent<Obstacle>();
    if (obstacle == nullptr || obstacle->spawnTag == currentSpawnTag) {
        return;
    }
    currentSpawnTag = obstacle->spawnTag;
    spawner->Spawn();
}

void SpawnTrigger::HandleNewestRowLeftPlay(std::int32_t spawnTag, float lowestEdge) {
    if (spawnTag == currentSpawnTag || spawner->obstacleSpawnPoint == nullptr) {
        return;
    }
    currentSpawnTag = spawnTag;
    // The view would have carried this volume up to the row's lowest edge before the row asked; the
    // spawn point rides the same distance above. A row already level with the volume is followed at
    // once at the spawn point.
    const auto* volume = gameObject().GetComponent<Collider>();
    const float stillToGo = volume != nullptr ? std::max(0.0f, lowestEdge - volume->bounds().max.y) : 0.0f;
    spawner->SpawnAt(spawner->obstacleSpawnPoint->transform().position().y + stillToGo);
}

}  // namespace rr
