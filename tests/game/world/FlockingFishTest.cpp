// Flocks of faint fish in the run scene as the game builds it: when they come, how they swim
// together and leave the view, and each flock's own state.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/screen/ScreenUtility.h"
#include "game/world/FlockingFish.h"
#include "game/world/FlockingFishManager.h"
#include "game/world/Spawner.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

// Uses the scene's own spawner and manager. The tests stop the "StartSpawning" routine first,
// because an obstacle row could end the run during the long waits.
class FlockingFishTest : public RunSceneFixture {
protected:
    void Begin() {
        StartRun("Game", [this](GameDataController&) { StepFrames(1); });
        spawner = engine().Find("Spawner")->GetComponent<Spawner>();
        manager = engine().Find("FlockingFishManager")->GetComponent<FlockingFishManager>();
    }

    // Steps until a new flock is the manager's current one; the seconds waited.
    double UntilNextFlock(double limit) {
        // A flock counts as new when a "Flock" event joins the ambient trace or when the manager's
        // current pointer changes. Events already in the trace are skipped by starting from its
        // present length. If the limit passes first the result is -1, which fails the callers'
        // check for a time above 0.
        FlockingFishManager::Flock* before = manager->CurrentFlock();
        std::size_t flocks = TraceEvents("ambient").size();
        double waited = 0.0;
        while (waited < limit) {
            StepFrames(1);
            waited += kFrameTime;
            auto events = TraceEvents("ambient");
            bool newFlock = false;
            for (std::size_t i = flocks; i < events.size(); ++i) {
                newFlock = newFlock || events[i]["kind"] == "Flock";
            }
            flocks = events.size();
            if (newFlock || manager->CurrentFlock() != before) {
                return waited;
            }
        }
        return -1.0;
    }

    // A unit counts while it is active and its fish still points to this flock. The second
    // condition keeps a unit that now swims for another flock from being counted here just because
    // the old list still holds it.
    std::vector<FlockingFish*> FishOut(const FlockingFishManager::Flock& flock) const {
        std::vector<FlockingFish*> out;
        for (GameObject* unit : flock.units) {
            auto* fish = unit->GetComponent<FlockingFish>();
            if (unit->activeInHierarchy() && fish->flock == &flock) {
                out.push_back(fish);
            }
        }
        return out;
    }

    Spawner* spawner = nullptr;
    FlockingFishManager* manager = nullptr;
};

// Follows one flock through its whole life: the wait, the placing of its fish, the swim, and the
// manager's state once the last fish has left.
TEST_F(FlockingFishTest, AFlockComesAfterTenToNineteenWholeSecondsAndSwimsTogetherOutOfTheView) {
    Begin();
    // No rows: nothing can end the run while the flock is watched.
    spawner->StopRoutine("StartSpawning");
    double first = UntilNextFlock(21.0);
    ASSERT_GT(first, 0.0) << "a flock within 20 seconds";
    // The wait began at the scene's start, a frame before this test's clock.
    EXPECT_GE(first, 10.0 - 2 * kFrameTime);
    EXPECT_LT(first, 19.0 + 2 * kFrameTime);
    FlockingFishManager::Flock& flock = *manager->CurrentFlock();
    ASSERT_EQ(flock.aliveCount, manager->numUnits);
    EXPECT_TRUE(manager->ChangeGoalPos());

    const float h = ScreenUtility::instance->currentHalfWidth;
    Camera* camera = Camera::main(engine());
    for (FlockingFish* fish : FishOut(flock)) {
        glm::vec3 at = fish->transform().position();
        // The fish start at least one unit inside each side edge: with a half width of 3, x must
        // lie between -2 and 2. The small extra margin allows for float rounding.
        EXPECT_GE(at.x, 1.0f - h - 1e-4f);
        EXPECT_LE(at.x, h - 1.0f + 1e-4f);
        EXPECT_EQ(fish->transform().parent(), &camera->transform()) << "rides with the view";
        float alpha = fish->fishSprite->color.a;
        EXPECT_GE(alpha, 0.07f);
        EXPECT_LE(alpha, 0.15f);
        // Each fish may be up to 0.25 smaller than its base scale but not larger, so a base of 1.0
        // allows 0.75 to 1.0.
        float shrink = fish->baseScale.x - fish->transform().localScale.x;
        EXPECT_GE(shrink, 0.0f);
        EXPECT_LE(shrink, 0.25f);
    }

    float widestSpread = 0.0f;
    float fastest = 0.0f;
    double gone = -1.0;
    // 60 * 20 frames are 20 seconds. If the flock were gone on the first of them, `gone` would be
    // 0 and fail the check after the loop, just as the initial -1 does.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        StepFrames(1);
        std::vector<FlockingFish*> out = FishOut(flock);
        if (out.empty()) {
            gone = frame * kFrameTime;
            break;
        }
        glm::vec2 centre{0.0f};
        for (FlockingFish* fish : out) {
            // The centre is taken from the fish still out in this frame, so those that have left
            // neither pull on it nor widen the spread.
            centre += fish->rb->position();
            fastest = std::max(fastest, glm::length(fish->rb->velocity()));
        }
        centre /= static_cast<float>(out.size());
        for (FlockingFish* fish : out) {
            widestSpread = std::max(widestSpread, glm::length(fish->rb->position() - centre));
        }
    }
    ASSERT_GT(gone, 0.0) << "every fish has left the view within 20 seconds";
    EXPECT_LT(widestSpread, 2.0f * h) << "the flock stays together";
    // The speed is held after each frame's force; the next physics steps add at most that force.
    EXPECT_LE(fastest, manager->maxVelocity + 2.0f * manager->maxForce * 0.02f);
    EXPECT_EQ(flock.aliveCount, 0);
    EXPECT_EQ(manager->AliveCount(), 0);
    EXPECT_FALSE(manager->ChangeGoalPos()) << "no flock out: the goal stands still";
    glm::vec3 goal = manager->goalPosition;
    // Long enough to notice a goal that still moves: with a flock out, the test below expects a
    // change within 2.1 seconds.
    StepSeconds(2.5);
    EXPECT_EQ(manager->goalPosition, goal);
}

// Two flocks are out at once, and the older one leaves last. Were the count shared, the old fish
// leaving would lower the new flock's number and could stop its goal.
TEST_F(FlockingFishTest, AnOldFlocksLastFishLeavingKeepsTheNewFlocksCountAndGoal) {
    Begin();
    spawner->StopRoutine("StartSpawning");
    ASSERT_GT(UntilNextFlock(21.0), 0.0);
    FlockingFishManager::Flock* old = manager->CurrentFlock();
    // The old flock waits in the view for the next one.
    for (FlockingFish* fish : FishOut(*old)) {
        // A kinematic body is not moved by forces, so the fish stay in the view, riding with the
        // camera, until the next flock has come.
        fish->rb->isKinematic = true;
    }
    ASSERT_GT(UntilNextFlock(21.0), 0.0);
    FlockingFishManager::Flock* fresh = manager->CurrentFlock();
    ASSERT_NE(fresh, old);
    ASSERT_EQ(fresh->aliveCount, manager->numUnits);
    std::vector<FlockingFish*> oldFish = FishOut(*old);
    ASSERT_FALSE(oldFish.empty());
    for (FlockingFish* fish : oldFish) {
        // Simulation has to be back on for the fish to act as usual again; the jump to x = 100
        // then puts them past the edge at once instead of after a long swim.
        fish->rb->isKinematic = false;
        fish->rb->SetPosition({100.0f, fish->rb->position().y});  // out beyond the right edge
    }
    StepFrames(2);
    EXPECT_TRUE(FishOut(*old).empty());
    EXPECT_EQ(old->aliveCount, 0);
    EXPECT_EQ(fresh->aliveCount, manager->numUnits) << "the new flock's count is its own";
    ASSERT_TRUE(manager->ChangeGoalPos()) << "the new flock still has its goal";
    glm::vec3 goal = manager->goalPosition;
    StepSeconds(2.1);
    EXPECT_NE(manager->goalPosition, goal) << "and the goal keeps moving";
}

// Builds a flock by hand, so the number of fish and the distances between them are known exactly.
TEST_F(FlockingFishTest, AFishWithoutNeighboursSteersByTheGoalAlone) {
    Begin();
    spawner->StopRoutine("StartSpawning");
    FlockingFishManager::Flock& flock = manager->NewFlock();
    GameObject* unit = spawner->SpawnFlockingFish();
    ASSERT_NE(unit, nullptr);
    auto* fish = unit->GetComponent<FlockingFish>();
    // The fish is taken straight from the spawner, so the links between it and its flock, and the
    // alive count, are set here.
    fish->flock = &flock;
    flock.units.push_back(unit);
    flock.aliveCount = 1;
    // One frame lets the fish run its own update before its steering is asked for and its
    // `location` is used as the origin for the second fish.
    StepFrames(1);
    EXPECT_EQ(fish->Align(), glm::vec2(0.0f));
    EXPECT_EQ(fish->Cohesion(), glm::vec2(0.0f));
    // A second fish far beyond the neighbour distance changes nothing.
    GameObject* far = spawner->SpawnFlockingFish();
    far->GetComponent<FlockingFish>()->flock = &flock;
    // Only `location` is written, not the transform, and no frame is stepped before the checks, so
    // the steering sees exactly this offset.
    far->GetComponent<FlockingFish>()->location = fish->location + glm::vec2(60.0f, 0.0f);
    flock.units.push_back(far);
    EXPECT_EQ(fish->Align(), glm::vec2(0.0f));
    EXPECT_EQ(fish->Cohesion(), glm::vec2(0.0f));
    // Within reach it counts: cohesion seeks the other's place.
    far->GetComponent<FlockingFish>()->location = fish->location + glm::vec2(3.0f, 4.0f);
    // The other fish is 5 units away, by 3 and 4, and cohesion returns that offset itself, neither
    // scaled to length 1 nor cut down.
    EXPECT_NEAR(fish->Cohesion().x, 3.0f, 1e-4f);
    EXPECT_NEAR(fish->Cohesion().y, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace rr::test
