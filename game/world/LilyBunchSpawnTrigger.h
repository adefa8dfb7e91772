#pragma once
// A trigger volume riding with the view that counts the obstacle colliders entering it and asks the
// spawner for a drifting lily bunch after a random number of them: with a limit of L drawn from
// `minSpawnLimit` to `maxSpawnLimit` (upper excluded), the (L+1)-th counted contact brings one.

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace rr {

class Spawner;

class LilyBunchSpawnTrigger : public Behaviour {
public:
    std::int32_t minSpawnLimit = 3;
    std::int32_t maxSpawnLimit = 6;
    Spawner* spawner = nullptr;
    std::int32_t spawnLimit = 0;
    std::int32_t currentSpawnLimit = 0;

    // Draws a new limit and clears the count.
    void CalculateSpawnLimit();

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rr
