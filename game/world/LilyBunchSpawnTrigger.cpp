/*
 * Counts obstacle contacts up to a random limit and draws a new limit with each request for a
 * bunch.
 */
#include "game/world/LilyBunchSpawnTrigger.h"

#include "game/world/Spawner.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace rr {

void LilyBunchSpawnTrigger::Start() {
    CalculateSpawnLimit();
}

void LilyBunchSpawnTrigger::CalculateSpawnLimit() {
    spawnLimit = engine().random.Range(minSpawnLimit, maxSpawnLimit);
    currentSpawnLimit = 0;
}

void LilyBunchSpawnTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Obstacle")) {
        return;
    }
    // With a limit of 3, three contacts raise the count to 3 and the fourth spawns; that fourth
    // one does not count toward the next bunch.
    if (currentSpawnLimit >= spawnLimit) {
        CalculateSpawnLimit();
        if (spawner != nullptr) {
            spawner->SpawnLilyBunch();
        }
    } else {
        ++currentSpawnLimit;
    }
}

}  // namespace rr
