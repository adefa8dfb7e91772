#pragma once
// Steers the flocks of faint fish that swim across the view: the flocking tuning every fish reads,
// and one goal for them all that jumps every 2 seconds of game time to a random place well above the
// view (beyond its left edge, over its middle or beyond its right edge) while any flock has fish
// out. Each flock keeps its own fish and its own count of fish still out, so the last fish of an old
// flock leaving cannot stop the goal of a newer one; flock records are reused once their fish are
// all back, and a new one is made only when more flocks are out at once than ever before.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class Camera;
class ScreenUtility;

class FlockingFishManager : public Behaviour {
public:
    enum class FlockDirection { Left = 0, Center = 1, Right = 2 };

    // One flock's own state.
    struct Flock {
        std::vector<GameObject*> units;
        std::int32_t aliveCount = 0;
    };

    std::int32_t numUnits = 20;
    bool seekGoal = true;
    bool obedient = true;
    bool willful = false;
    std::int32_t neighbourDistance = 50;
    float maxForce = 0.5f;
    float maxVelocity = 2.0f;
    glm::vec3 goalPosition{0.0f};

    Camera* mainCam = nullptr;
    ScreenUtility* screenUtility = nullptr;

    // A record for a new flock: no fish, room for `numUnits`. It becomes the newest flock.
    Flock& NewFlock();
    // The newest flock; null before the first.
    Flock* CurrentFlock() const { return current; }
    // Fish of every flock still out.
    std::int32_t AliveCount() const;

    bool ChangeGoalPos() const { return changeGoalPos; }
    // True (re)starts the goal routine "ChangeGoal", false stops it.
    void ChangeGoalPos(bool value);
    FlockDirection GetRandomDirection();

protected:
    void Start() override;

private:
    Routine ChangeGoal();

    bool changeGoalPos = false;
    std::vector<std::unique_ptr<Flock>> flocks;
    Flock* current = nullptr;
};

}  // namespace rr
