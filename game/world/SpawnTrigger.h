#pragma once
// A trigger volume that travels up the stream with the view, below the obstacle spawn point. The
// first obstacle of each row that reaches it asks the spawner for the next row; the other obstacles
// of that row, and every collider that is not part of an obstacle, ask for nothing. A newest row that
// leaves play before it gets here asks for the next row as it leaves, placed as far above the spawn
// point as that row still was from this volume, so the spacing of the rows stays the same.

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace rr {

class Spawner;

class SpawnTrigger : public Behaviour {
public:
    Spawner* spawner = nullptr;  // set in the scene
    // The row whose arrival last asked for a new row.
    std::int32_t currentSpawnTag = -1;

    void OnTriggerEnter(Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNewestRowLeftPlay(std::int32_t spawnTag, float lowestEdge);
};

}  // namespace rr
