#pragma once
// A motionless obstacle: stone, stone bunch, side stones, tree or half tree, lily pad or shore. Its
// volume kills the player's solid collider (outside the invulnerable phase), scores once per
// placement when the player's trigger collider overlaps it from above, and hands the obstacle back
// once it has left the bottom spike.

#include "game/world/LaneObstacle.h"

namespace rr {

class Animator;
class Collider;

class StaticObstacle : public LaneObstacle {
public:
    Animator* obstacleAnimation = nullptr;  // set on the template; may be absent

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;
};

}  // namespace rr
