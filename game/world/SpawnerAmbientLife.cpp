// The spawner's ambient life: lily bunches, passing shadows and flocks of faint fish, none of which
// can hurt the player, and their two timed routines in the run. Kept apart from the rows so each
// file stays about one thing.
#include <string>

#include "game/screen/ScreenUtility.h"
#include "game/world/Collectable.h"
#include "game/world/FlockingFish.h"
#include "game/world/FlockingFishManager.h"
#include "game/world/LilyBunch.h"
#include "game/world/MultiObjectPool.h"
#include "game/world/ObjectPool.h"
#include "game/world/PassingShadow.h"
#include "game/world/Spawner.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

namespace {

// Seconds between the shadows of one batch. The gap also follows the last shadow, so a batch of
// three adds 6 seconds before the next random wait begins.
constexpr double kPassingShadowBatchGap = 2.0;
constexpr float kFishMinAlpha = 0.07f;
constexpr float kFishMaxAlpha = 0.15f;
constexpr float kFishMaxShrink = 0.25f;

}  // namespace

// ---- lily bunches ----

void Spawner::SpawnLilyBunch() {
    if (lilyBunchObjectPool == nullptr || obstacleSpawnPoint == nullptr) {
        engine().log.Error("Spawner: no lily bunch pool or spawn point; no lily bunch");
        return;
    }
    // Lily bunches keep to no lane: x falls anywhere from -xMax to xMax, while the height is that
    // of the obstacle spawn point.
    glm::vec3 position{engine().random.Range(-xMax, xMax), obstacleSpawnPoint->transform().position().y,
                       0.0f};
    GameObject* instance = lilyBunchObjectPool->GetObjectFromPool();
    if (instance == nullptr) {
        return;
    }
    // Its leaves may still have been drifting when it was last taken back.
    bodyParts.clear();
    instance->GetComponentsInChildren(bodyParts, true);
    for (Rigidbody* body : bodyParts) {
        body->SetVelocity(glm::vec3(0.0f));
    }
    instance->transform().SetPosition(position);
    instance->transform().SetRotation(glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    // Subscribed afresh on each placement. RemoveLilyBunch takes the handler off again, so a
    // reused bunch does not gather one more at every spawn.
    if (auto* bunch = instance->GetComponent<LilyBunch>()) {
        bunch->OnNotVisible.Add(this, &Spawner::RemoveLilyBunch);
    }
    AdjustObjectScale(instance->transform());
    if (engine().trace.IsOpen()) {
        engine().trace.Emit("ambient", {{"kind", "LilyBunch"}, {"x", position.x}});
    }
}

// Answers the bunch's OnNotVisible event. It unsubscribes before the object goes back to the pool,
// which pairs it with the subscription in SpawnLilyBunch.
void Spawner::RemoveLilyBunch(LilyBunch& lilyBunch) {
    lilyBunch.OnNotVisible.Remove(this, &Spawner::RemoveLilyBunch);
    lilyBunchObjectPool->ReturnObjectToPool(lilyBunch.gameObject());
}

// ---- passing shadows ----

Routine Spawner::MonitorTimeForShadowSpawning() {
    // Runs without end and waits before the first batch, so no shadow appears as soon as the
    // routine starts.
    while (true) {
        co_await WaitSeconds{engine().random.Range(passingShadowMinSpawnTime, passingShadowMaxSpawnTime)};
        // The upper bound is left out of an integer range, hence the + 1: with a maximum of 3,
        // Range(1, 4) gives 1, 2 or 3.
        int count = engine().random.Range(1, maxNumOfPassingShadows + 1);
        for (int i = 0; i < count; ++i) {
            Direction lane = GetRandomDirection();
            // Shadows keep to the side lanes, so the draw is repeated until it is not the centre.
            while (lane == Direction::Centre) {
                lane = GetRandomDirection();
            }
            SpawnPassingShadow(lane);
            if (count > 1) {
                co_await WaitSeconds{kPassingShadowBatchGap};
            }
        }
    }
}

// Draws one of the configured kinds, and lets that kind decide both the offset from the lane and
// the side on which the picture is mirrored.
void Spawner::SpawnPassingShadow(Direction direction) {
    if (passingShadowsObjectPool == nullptr || obstacleSpawnPoint == nullptr || passingShadows.empty()) {
        engine().log.Error("Spawner: no passing shadow pool, kinds or spawn point; no shadow");
        return;
    }
    const std::string& kind = passingShadows[static_cast<std::size_t>(
        engine().random.Range(0, static_cast<int>(passingShadows.size())))];
    // An id that is neither of the first two takes the third offset, so a newly added kind needs
    // its own case here.
    float offset = kind == PassingShadowA   ? passingShadowAxOffset
                   : kind == PassingShadowB ? passingShadowBxOffset
                                            : passingShadowCxOffset;
    // The third kind is turned round in the left lane, the others in the right one. For example,
    // PassingShadowA gets yFlip on the right and no rotation on the left.
    Direction mirroredIn = kind == PassingShadowC ? Direction::Left : Direction::Right;
    glm::quat rotation = direction == mirroredIn ? yFlip : glm::quat{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{GetXPosition(direction, offset), obstacleSpawnPoint->transform().position().y, 0.0f};
    GameObject* instance = passingShadowsObjectPool->GetObjectFromPool(kind);
    if (instance == nullptr) {
        return;  // the pool has logged the unknown id
    }
    instance->transform().SetPosition(position);
    instance->transform().SetRotation(rotation);
    if (auto* shadow = instance->GetComponent<PassingShadow>()) {
        shadow->OnNotVisible.Add(this, &Spawner::RemovePassingShadow);
    }
    AdjustObjectScale(instance->transform());
    if (engine().trace.IsOpen()) {
        engine().trace.Emit("ambient", {{"kind", kind}, {"lane", DirectionName(direction)}});
    }
}

void Spawner::RemovePassingShadow(PassingShadow& passingShadow) {
    passingShadow.OnNotVisible.Remove(this, &Spawner::RemovePassingShadow);
    passingShadowsObjectPool->ReturnObjectToPool(passingShadow.gameObject());
}

// ---- flocking fish ----

Routine Spawner::MonitorTimeForFlockingFishSpawning() {
    // Each turn waits, opens a new flock record and fills it without a further wait, so the whole
    // flock is spawned in one go.
    while (true) {
        co_await WaitSeconds{
            static_cast<double>(engine().random.Range(flockingFishMinSpawnTime, flockingFishMaxSpawnTime))};
        // Tested after the wait, so a missing manager costs a full interval per turn and the loop
        // cannot spin without suspending.
        if (flockingFishManager == nullptr) {
            engine().log.Error("Spawner: no flocking fish manager; no flock");
            continue;
        }
        // A new flock has a record of its own, so the fish of an older one still out keep theirs.
        FlockingFishManager::Flock& flock = flockingFishManager->NewFlock();
        for (int i = 0; i < flockingFishManager->numUnits; ++i) {
            GameObject* fish = SpawnFlockingFish();
            // A failed spawn ends the flock early; the fish already placed stay in it.
            if (fish == nullptr) {
                break;
            }
            if (auto* unit = fish->GetComponent<FlockingFish>()) {
                // The fish holds a plain pointer to the record, so the record must stay at its
                // address until RemoveFlockingFish has cleared the pointer.
                unit->flock = &flock;
            }
            flock.units.push_back(fish);
        }
        flockingFishManager->ChangeGoalPos(true);
        // Counted from the list and not from numUnits, because the loop may have stopped short.
        // RemoveFlockingFish counts down from this number.
        flock.aliveCount = static_cast<std::int32_t>(flock.units.size());
        if (engine().trace.IsOpen()) {
            engine().trace.Emit("ambient", {{"kind", "Flock"}, {"fish", flock.aliveCount}});
        }
    }
}

// Places one fish and returns it, or null when a needed part is missing or the pool gives nothing.
// Joining it to a flock is left to the calling routine.
GameObject* Spawner::SpawnFlockingFish() {
    if (flockingFishObjectPool == nullptr || flockingFishSpawnPoint == nullptr || screenUtility == nullptr ||
        mainCamera == nullptr) {
        engine().log.Error("Spawner: no flocking fish pool, fish spawn point, screen service or camera");
        return nullptr;
    }
    GameObject* instance = flockingFishObjectPool->GetObjectFromPool();
    if (instance == nullptr) {
        return nullptr;
    }
    float h = screenUtility->currentHalfWidth;
    Transform& t = instance->transform();
    // Keeps one unit clear of both screen edges: a half width of 3 gives x from -2 to 2.
    t.SetPosition(
        {engine().random.Range(1.0f - h, h - 1.0f), flockingFishSpawnPoint->transform().position().y, 0.0f});
    t.SetRotation(glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    // It travels with the view.
    t.SetParent(&mainCamera->transform(), true);
    auto* fish = instance->GetComponent<FlockingFish>();
    if (fish != nullptr) {
        fish->manager = flockingFishManager;
        fish->rotation = 0.0f;
        fish->OnNotVisible.Add(this, &Spawner::RemoveFlockingFish);
        if (fish->fishSprite != nullptr) {
            fish->fishSprite->color.a = engine().random.Range(kFishMinAlpha, kFishMaxAlpha);
        }
    }
    // At the reference aspect ratio the scale starts again from the fish's base scale, so the
    // shrink below does not add up each time a pooled fish is reused.
    if (IsReferenceAspectRatio()) {
        t.localScale = fish != nullptr ? fish->baseScale : t.localScale;
    } else {
        AdjustObjectScale(t);
    }
    // The same amount is subtracted from both axes, not multiplied in: with a shrink of 0.2, a
    // scale of 1.0 becomes 0.8 and one of 0.5 becomes 0.3.
    float shrink = engine().random.Range(0.0f, kFishMaxShrink);
    t.localScale.x -= shrink;
    t.localScale.y -= shrink;
    return instance;
}

// Undoes what the spawn set up: the subscription, the loan from the pool and the place in the
// flock's count.
void Spawner::RemoveFlockingFish(FlockingFish& flockingFish) {
    flockingFish.OnNotVisible.Remove(this, &Spawner::RemoveFlockingFish);
    flockingFishObjectPool->ReturnObjectToPool(flockingFish.gameObject());
    // Only its own flock's count: an old flock's last fish must not stop a newer flock's goal.
    if (flockingFish.flock != nullptr) {
        --flockingFish.flock->aliveCount;
        flockingFish.flock = nullptr;
    }
    // Asked after the decrement above, so this fish has already left its flock's count when the
    // manager decides whether the goal should stop moving.
    if (flockingFishManager != nullptr && flockingFishManager->AliveCount() <= 0) {
        flockingFishManager->ChangeGoalPos(false);
    }
}

// ---- the fixed pattern ----

void Spawner::SpawnCollectableAndObstacle(GameObject*& collectable) {
    // The lanes are fixed: an obstacle from singleObstacles on the left and a collectable in the
    // centre. The caller receives the collectable through the reference, whose earlier value is
    // overwritten.
    SpawnObstacle(Direction::Left, singleObstacles);
    collectable = SpawnCollectable(Direction::Centre);
}

}  // namespace rr
