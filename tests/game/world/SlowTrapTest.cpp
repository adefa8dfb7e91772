/*
 * Measures how the mud trap changes the player's upward speed, one physics step at a time. The
 * brake depends on movement->move, which is false during a lane change: gentle for a settled
 * player, hard for one sliding in, and absent for one sliding out. The trap also keeps
 * isStuckInSlowTrap, which the tests use to know when the player is inside. Each test starts a
 * run, sets a speed, places a trap ahead and steps until the player is in it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/ObstacleTemplates.h"
#include "game/world/SlowTrap.h"
#include "tests/game/world/ObstacleRunFixture.h"

namespace rr::test {
namespace {

// The player's mass is 1: a continuous force F changes its speed by F x 0.02 per physics step.
constexpr float kSettledBrake = 4.0f * 0.02f;
// 0.4 per step, five times the settled brake of 0.08, so the tolerance cannot confuse the two.
constexpr float kSlidingBrake = 20.0f * 0.02f;
constexpr float kTolerance = 1e-4f;

class SlowTrapTest : public ObstacleRunFixture {
protected:
    // The cast is unchecked and relies on the template's Obstacle component being a SlowTrap.
    SlowTrap& PlaceTrap(Lane lane, float ahead) {
        return static_cast<SlowTrap&>(Place(BuildSlowTrapTemplate, ObstacleType::SlowTrap, lane, ahead));
    }

    // The change of upward speed over the next physics step.
    float NextStepChange() {
        float before = body->velocity().y;
        StepPhysics(1);
        return body->velocity().y - before;
    }

    // Stops at the first step that leaves the flag set. At speed 2 the limit of 200 steps allows 8
    // units, far more than the distances used here.
    void StepUntilStuck() {
        for (int i = 0; i < 200 && !movement->isStuckInSlowTrap; ++i) {
            StepPhysics(1);
        }
        ASSERT_TRUE(movement->isStuckInSlowTrap);
    }
};

TEST_F(SlowTrapTest, ASettledPlayerIsBrakedGentlyAndNotAtAllWhileItSlidesOut) {
    StartObstacleRun();
    SetCruiseSpeed(2.0f);
    PlaceTrap(Lane::Centre, 1.2f);
    StepUntilStuck();
    StepPhysics(2);
    EXPECT_NEAR(NextStepChange(), -kSettledBrake, kTolerance);
    EXPECT_NEAR(NextStepChange(), -kSettledBrake, kTolerance);

    Tap(0.2f, 0.5f);
    // The tap need not take effect on the very next step, so up to ten are allowed for the lane
    // change to begin.
    for (int i = 0; i < 10 && movement->move; ++i) {
        StepPhysics(1);
    }
    ASSERT_FALSE(movement->move) << "the lane change has begun";
    EXPECT_NEAR(NextStepChange(), 0.0f, kTolerance) << "no push while sliding out";
    EXPECT_TRUE(movement->isStuckInSlowTrap) << "still in the mud during that step";
    ASSERT_GT(StepsUntilSettled(), 0);
    EXPECT_FALSE(movement->isStuckInSlowTrap) << "out of the mud again";
    EXPECT_TRUE(player->activeSelf()) << "the trap never kills";
}

TEST_F(SlowTrapTest, APlayerSlidingInIsBrakedHardUntilItSettlesThenGently) {
    StartObstacleRun();
    MoveTo(Lane::Left);
    SetCruiseSpeed(2.0f);
    // Where the change back to the centre ends, about 2.5 units further up.
    PlaceTrap(Lane::Centre, 2.3f);
    Tap(0.8f, 0.5f);
    std::vector<float> sliding;
    std::vector<float> settled;
    for (int i = 0; i < 60; ++i) {
        // The state is read before and after the step, and a sample counts only if both agree.
        // Steps on which the player enters, settles or leaves would mix two brakes and are
        // dropped.
        bool wasSliding = !movement->move;
        bool wasStuck = movement->isStuckInSlowTrap;
        float change = NextStepChange();
        if (wasStuck && wasSliding && !movement->move) {
            sliding.push_back(change);
        } else if (wasStuck && !wasSliding && movement->isStuckInSlowTrap) {
            settled.push_back(change);
        }
    }
    ASSERT_FALSE(sliding.empty()) << "the player entered while sliding";
    ASSERT_GT(settled.size(), 2u);
    EXPECT_NEAR(sliding.back(), -kSlidingBrake, kTolerance);
    // The first settled steps: later ones may already have reached the lowest speed the trap allows.
    EXPECT_NEAR(settled[1], -kSettledBrake, kTolerance);
}

TEST_F(SlowTrapTest, BrakingEndsOnceTheUpwardSpeedIsDownTo0_1) {
    StartObstacleRun();
    SetCruiseSpeed(2.0f);
    PlaceTrap(Lane::Centre, 0.9f);
    StepUntilStuck();
    SetCruiseSpeed(0.3f);
    StepPhysics(10);
    // The limit is checked before braking: 0.14 is still above 0.1, so a third brake takes it to
    // 0.06, and there it stays.
    EXPECT_NEAR(body->velocity().y, 0.3f - 3 * kSettledBrake, kTolerance) << "0.30, 0.22, 0.14, then no more";
    EXPECT_TRUE(movement->isStuckInSlowTrap);
}

TEST_F(SlowTrapTest, LeavingClearsTheStuckFlagEvenWhenThePlayerHasTurnedInvulnerable) {
    StartObstacleRun();
    SetCruiseSpeed(5.0f);
    SlowTrap& trap = PlaceTrap(Lane::Centre, 1.2f);
    StepUntilStuck();
    // Set while the player is already inside, so the flag's clearing on the way out is what gets
    // tested, not the entry.
    movement->ignorePlayerCollisions = true;
    SwimPast(trap.transform().position().y, 1.5f);
    EXPECT_FALSE(movement->isStuckInSlowTrap);
    EXPECT_EQ(score->score, 1) << "passed";
}

}  // namespace
}  // namespace rr::test
