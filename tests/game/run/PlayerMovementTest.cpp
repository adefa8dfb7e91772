#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

class PlayerMovementTest : public RunSceneFixture {};

TEST_F(PlayerMovementTest, LaneChangesAreSnappyAndSettleOnTheLanes) {
    StartRun();
    ASSERT_TRUE(movement->center);
    Tap(0.2f, 0.5f);
    int steps = StepsUntilSettled();
    ASSERT_GT(steps, 0);
    EXPECT_NEAR(steps * 0.02, 0.2, 0.05) << "about 0.2 s from lane to lane";
    EXPECT_TRUE(movement->left);
    EXPECT_LE(X(), -movement->xBound);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-5f) << "the stop cancels the sideways motion";
    EXPECT_FLOAT_EQ(body->velocity().y, movement->upwardVelocity.y);

    Tap(0.8f, 0.5f);
    ASSERT_GT(StepsUntilSettled(), 0);
    EXPECT_TRUE(movement->center);
    EXPECT_NEAR(X(), 0.0f, 0.15f) << "the centre stop lands on the centre lane";
    Camera* camera = Camera::main(engine());
    EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f) << "the view never moves sideways";

    auto lanes = TraceEvents("lane");
    ASSERT_EQ(lanes.size(), 2u);
    EXPECT_EQ(lanes[0]["lane"], "Left");
    EXPECT_EQ(lanes[1]["lane"], "Centre");
}

TEST_F(PlayerMovementTest, OnlyTheLastOfTwoTapsBeforeAPhysicsStepCounts) {
    StartRun();
    // Very short frames run no physics step between the two taps.
    auto press = [&](float x) {
        glm::vec2 at{x * static_cast<float>(engine().screen.width), 960.0f};
        engine().input.Push(InputEvent{InputEvent::Type::PointerDown, at, 0, Key::Back});
        StepFrames(1, 0.0005);
        engine().input.Push(InputEvent{InputEvent::Type::PointerUp, at, 0, Key::Back});
        StepFrames(1, 0.0005);
    };
    std::int64_t steps = engine().time.PhysicsStepCount();
    press(0.2f);
    press(0.8f);
    ASSERT_EQ(engine().time.PhysicsStepCount(), steps) << "the test needs both taps inside one step";
    ASSERT_GT(StepsUntilSettled(), 0);
    EXPECT_TRUE(movement->right);
}

TEST_F(PlayerMovementTest, RightTapDuringAMoveLeftWaitsThenReturnsToTheCentre) {
    StartRun();
    Tap(0.1f, 0.5f);
    StepPhysics(2);
    ASSERT_FALSE(movement->move);
    Tap(0.9f, 0.5f);
    EXPECT_TRUE(movement->clickRight);
    ASSERT_GT(StepsUntilSettled(), 0);
    EXPECT_TRUE(movement->left) << "first the change to the left ends";
    StepPhysics(1);
    ASSERT_GT(StepsUntilSettled(), 0);
    EXPECT_TRUE(movement->center);
    EXPECT_NEAR(X(), 0.0f, 0.15f);
}

TEST_F(PlayerMovementTest, TapSidesAndTheTapsThatMoveNothing) {
    StartRun();
    int half = engine().screen.width / 2;
    struct Case {
        const char* what;
        float px;
        bool right;
    };
    for (const Case& c : {Case{"exact midpoint", static_cast<float>(half), true},
                          Case{"just left of it", static_cast<float>(half) - 0.5f, false}}) {
        movement->clickLeft = movement->clickRight = false;
        engine().input.Push(InputEvent{InputEvent::Type::PointerDown, {c.px, 900.0f}, 0, Key::Back});
        StepFrames(1, 0.005);
        engine().input.Push(InputEvent{InputEvent::Type::PointerUp, {c.px, 900.0f}, 0, Key::Back});
        StepFrames(1, 0.005);
        EXPECT_EQ(movement->clickRight, c.right) << c.what;
        EXPECT_EQ(movement->clickLeft, !c.right) << c.what;
    }
    movement->clickLeft = movement->clickRight = false;

    // A press on the pause button is not a lane tap.
    GameObject& pause = engine().CreateObject("PauseButton");
    movement->pauseButton = &pause;
    engine().input.SetInterfaceHitTest([](glm::vec2) { return true; });
    engine().input.SetSelectedElementQuery([&] { return &pause; });
    Tap(0.1f, 0.1f);
    EXPECT_FALSE(movement->clickLeft);
    engine().input.SetInterfaceHitTest({});

    // Prompts block real taps but not simulated ones.
    movement->ignoreInput = true;
    Tap(0.1f, 0.5f);
    EXPECT_FALSE(movement->clickLeft);
    movement->SimulateLeftClick();
    ASSERT_GT(StepsUntilSettled(), 0);
    EXPECT_TRUE(movement->left);

    // An outward tap in a side lane stays pending and moves nothing.
    movement->ignoreInput = false;
    float x = X();
    Tap(0.1f, 0.5f);
    StepPhysics(10);
    EXPECT_TRUE(movement->left);
    EXPECT_TRUE(movement->clickLeft);
    EXPECT_FLOAT_EQ(X(), x);

    // Frozen: no tap is recorded.
    movement->clickLeft = false;
    engine().time.SetTimeScale(0);
    Tap(0.9f, 0.5f);
    EXPECT_FALSE(movement->clickRight);
}

TEST_F(PlayerMovementTest, SpeedRampWaitsWhileALaneChangeHoldsTheVelocityAboveTheCap) {
    StartRun();
    float cruise = movement->upwardVelocity.y;
    EXPECT_FLOAT_EQ(cruise, 1.6f) << "normal mode, character without thrust";
    Tap(0.2f, 0.5f);
    StepPhysics(1);
    ASSERT_GT(body->velocity().y, movement->maxVelocity);
    score->SetScore(5);
    StepFrames(1, 0.005);
    EXPECT_FALSE(movement->IsRoutineRunning("IncreaseVelocityOverTime"));
    EXPECT_EQ(movement->scoreLimit, 5);
    ASSERT_GT(StepsUntilSettled(), 0);
    StepFrames(1, 0.005);
    EXPECT_TRUE(movement->IsRoutineRunning("IncreaseVelocityOverTime"));
    EXPECT_EQ(movement->scoreLimit, 10);
    StepSeconds(1.2);
    EXPECT_FALSE(movement->isVelocityIncreasing);
    EXPECT_NEAR(movement->upwardVelocity.y, cruise + movement->velocityIncrement, 1e-4f);
    EXPECT_NEAR(body->velocity().y, cruise + movement->velocityIncrement, 1e-4f);
}

TEST_F(PlayerMovementTest, CruiseSpeedByModeAndScene) {
    struct Case {
        const char* scene;
        bool turbo;
        float initial;
        float cap;
        float speed;
    };
    for (const Case& c : {Case{"Game", false, 1.6f, 2.1f, 5.25f}, Case{"Game", true, 1.9f, 2.1f, 6.5f},
                          Case{"Tutorial", true, 1.6f, 2.1f, 5.25f}}) {
        StartRun(c.scene, [&](GameDataController& store) { store.SetFastModeStatus(c.turbo); });
        EXPECT_FLOAT_EQ(movement->initialVelocity, c.initial) << c.scene << c.turbo;
        EXPECT_FLOAT_EQ(movement->maxVelocity, c.cap) << c.scene << c.turbo;
        EXPECT_FLOAT_EQ(movement->speed, c.speed) << c.scene << c.turbo;
        EXPECT_NEAR(body->velocity().y, c.initial, 1e-5f);
    }
}

TEST_F(PlayerMovementTest, TallScreensBringTheLanesCloserAndShrinkThePlayer) {
    StartRun("Game", {}, [](EngineConfig& config) {
        config.screen.width = 1080;
        config.screen.height = 2340;
    });
    EXPECT_NEAR(movement->xBound, 1.723f, 1e-3f);
    EXPECT_NEAR(movement->transform().localScale.x, 0.6f * 0.8205f, 1e-3f);
    Tap(0.9f, 0.5f);
    ASSERT_GT(StepsUntilSettled(), 0);
    EXPECT_GE(X(), 1.723f);
    EXPECT_LT(X(), 1.723f + 0.25f);
}

TEST_F(PlayerMovementTest, FlashingProtectsForItsTimeAndResetRevives) {
    StartRun();
    movement->FlashPlayer(1.0f);
    EXPECT_TRUE(movement->ignorePlayerCollisions);
    StepSeconds(0.95);
    EXPECT_TRUE(movement->ignorePlayerCollisions);
    StepSeconds(0.3);
    EXPECT_FALSE(movement->ignorePlayerCollisions);
    EXPECT_FLOAT_EQ(movement->GetSelectedCharactersSprite()->color.a, 1.0f);

    Tap(0.2f, 0.5f);
    StepPhysics(2);
    movement->gameObject().SetActive(false);  // as a hit does
    body->isKinematic = true;
    movement->Reset();
    EXPECT_TRUE(movement->gameObject().activeSelf());
    EXPECT_TRUE(movement->center && movement->move);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_NEAR(body->position().y, Camera::main(engine())->transform().position().y - 1.0f, 1e-4f);
    EXPECT_TRUE(movement->IsRoutineRunning("RotatePlayerSprite"));
}

}  // namespace
}  // namespace rr::test
