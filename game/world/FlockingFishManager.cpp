/*
 * Keeps the flock records and moves the one goal that the fish share. NewFlock hands out a record
 * with no fish out, AliveCount sums the fish of all records, and ChangeGoalPos starts or stops the
 * routine that rewrites goalPosition. Filling units and keeping aliveCount up to date is left to
 * the caller.
 */
#include "game/world/FlockingFishManager.h"

#include <algorithm>

#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace rr {

namespace {

constexpr double kGoalChangeInterval = 2.0;

}  // namespace

void FlockingFishManager::Start() {
    // A flock spawned before this start keeps its routine.
    if (AliveCount() <= 0) {
        changeGoalPos = false;
    }
    mainCam = Camera::main(engine());
    screenUtility = ScreenUtility::instance;
}

FlockingFishManager::Flock& FlockingFishManager::NewFlock() {
    Flock* free = nullptr;
    for (const std::unique_ptr<Flock>& flock : flocks) {
        if (flock->aliveCount <= 0) {
            free = flock.get();
            break;
        }
    }
    if (free == nullptr) {
        // Each record has its own allocation, so the pointers held by fish and by current stay
        // valid when the vector grows.
        flocks.push_back(std::make_unique<Flock>());
        free = flocks.back().get();
    }
    free->units.clear();
    // A negative numUnits would turn into a huge size in the cast, so it is raised to zero first.
    free->units.reserve(static_cast<std::size_t>(std::max(numUnits, 0)));
    // The record counts as free while this is zero, so the count must be raised before the next
    // NewFlock or the same record is handed out again.
    free->aliveCount = 0;
    current = free;
    return *free;
}

std::int32_t FlockingFishManager::AliveCount() const {
    std::int32_t alive = 0;
    for (const std::unique_ptr<Flock>& flock : flocks) {
        // A count below zero is taken as zero, so it cannot hide fish of another flock.
        alive += std::max(flock->aliveCount, 0);
    }
    return alive;
}

void FlockingFishManager::ChangeGoalPos(bool value) {
    changeGoalPos = value;
    // One goal routine at most: a new flock while one is out restarts it rather than adding another.
    StopRoutine("ChangeGoal");
    // On an inactive object the flag is still stored, but no routine starts.
    if (value && gameObject().activeInHierarchy()) {
        StartRoutine("ChangeGoal", ChangeGoal());
    }
}

FlockingFishManager::FlockDirection FlockingFishManager::GetRandomDirection() {
    // The integer range leaves out its upper bound, so the draw is 0, 1 or 2, matching the enum's
    // values.
    return static_cast<FlockDirection>(engine().random.Range(0, 3));
}

Routine FlockingFishManager::ChangeGoal() {
    while (true) {
        FlockDirection direction = GetRandomDirection();
        float halfWidth = screenUtility != nullptr ? screenUtility->currentHalfWidth : 0.0f;
        float halfHeight = screenUtility != nullptr ? screenUtility->currentHalfHeight : 0.0f;
        float x = 0.0f;
        if (direction == FlockDirection::Left) {
            x = engine().random.Range(-halfWidth, -2.0f * halfWidth);
        } else if (direction == FlockDirection::Right) {
            x = engine().random.Range(halfWidth, 2.0f * halfWidth);
        }
        float cameraY = mainCam != nullptr ? mainCam->transform().position().y : 0.0f;
        // With a half width of 3, a half height of 5 and the camera at y = 10, the goal's x lies
        // from -6 to -3, at 0 or from 3 to 6, and its y is 10 + 20 = 30, well over the top edge at
        // 15.
        goalPosition = {x, cameraY + 4.0f * halfHeight, 0.0f};
        co_await WaitSeconds{kGoalChangeInterval};
    }
}

}  // namespace rr
