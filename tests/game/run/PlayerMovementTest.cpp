/*
 * Plays the run scene in small steps and checks how the player steers, cruises, flashes, revives
 * and animates. Pointer events go into the input queue, a frame turns them into a pending left or
 * right click on the movement component, and a physics step starts the lane change from there; the
 * results are read back from the movement, the body and the animator. A run has to be started
 * before any of these is read, since they belong to it. Tests with a table of characters or speed
 * modes start a new run for each row.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "content/characters/Roster.h"
#include "game/characters/AssetManager.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

// Adds a run with a chosen character to the scene fixture. `character` and `animator` are set by
// StartRunAs alone, anew for each run; tests that call StartRun directly leave them null.
class PlayerMovementTest : public RunSceneFixture {
protected:
    // A run with character `index`, its clips read from the game's own packages first (as the
    // splash does) unless `packages` is false.
    void StartRunAs(int index, bool turbo = false, bool packages = true) {
        // The mode and the character index go into the store in this callback, and the name check
        // after StartRun proves that the run took that character. A failed ASSERT in here leaves
        // just the callback, not the test.
        StartRun("Game", [&](GameDataController& store) {
            if (packages) {
                AssetManager::instance->LoadAssets();
                // Loading goes on over several frames, so the loop steps until the flag clears.
                // The bound of 600 frames keeps a load that never ends from hanging the test.
                for (int i = 0; i < 600 && AssetManager::instance->isLoading; ++i) {
                    StepFrames(1);
                }
                ASSERT_FALSE(AssetManager::instance->characterAnimationClips.empty());
            }
            store.SetFastModeStatus(turbo);
            store.SetSelectedCharacterIndex(index);
        });
        character = movement->selectedCharacter;
        ASSERT_NE(character, nullptr);
        ASSERT_EQ(character->name, kRoster[static_cast<std::size_t>(index)].objectName);
        // May be null, as a character need not have an Animator; the test of the spinning
        // characters checks for that before it reads a state.
        animator = character->GetComponent<Animator>();
    }
    static int IndexOf(std::string_view name) {
        for (std::size_t i = 0; i < kRoster.size(); ++i) {
            if (kRoster[i].objectName == name) {
                return static_cast<int>(i);
            }
        }
        // The result is used as an index into kRoster after a cast to std::size_t, so the names in
        // the case tables have to match the roster's object names exactly.
        return -1;
    }
    // Frames until `done` holds (bounded); false when it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 180) {
        // The condition is checked before the first step, so one that already holds costs no
        // frame. With the default limit a condition that stays false is checked 181 times over 180
        // frames, the last time after the final step.
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            StepFrames(1);
        }
        return done();
    }

    GameObject* character = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PlayerMovementTest, LaneChangesAreSnappyAndSettleOnTheLanes) {
    StartRun();
    ASSERT_TRUE(movement->center);
    Tap(0.2f, 0.5f);
    int steps = StepsUntilSettled();
    ASSERT_GT(steps, 0);
    // A physics step is 0.02 s, so 0.2 s is 10 steps; the tolerance of 0.05 s lets 8 to 12 steps
    // pass.
    EXPECT_NEAR(steps * 0.02, 0.2, 0.05) << "about 0.2 s from lane to lane";
    EXPECT_TRUE(movement->left);
    // The stop may lie a little beyond the lane's bound, hence a comparison and not an equality.
    // The upward speed is checked as well because a lane change raises it, and the stop has to
    // bring it back to the cruise speed.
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
    // Exactly one event for each completed change: a repeated one would fail here, and the
    // assertion also keeps the two indexed reads below in range.
    ASSERT_EQ(lanes.size(), 2u);
    EXPECT_EQ(lanes[0]["lane"], "Left");
    EXPECT_EQ(lanes[1]["lane"], "Centre");
}

TEST_F(PlayerMovementTest, OnlyTheLastOfTwoTapsBeforeAPhysicsStepCounts) {
    StartRun();
    // Very short frames run no physics step between the two taps.
    auto press = [&](float x) {
        // `x` is a fraction of the screen's width while the event takes pixels, so 0.2 lands in
        // the left half and 0.8 in the right half.
        glm::vec2 at{x * static_cast<float>(engine().screen.width), 960.0f};
        engine().input.Push(InputEvent{InputEvent::Type::PointerDown, at, 0, Key::Back});
        // Both taps together take four frames of 0.0005 s, or 0.002 s, a tenth of a physics step.
        // A step could still fall due among them, which is why the step count is compared before
        // the result is judged.
        StepFrames(1, 0.0005);
        engine().input.Push(InputEvent{InputEvent::Type::PointerUp, at, 0, Key::Back});
        StepFrames(1, 0.0005);
    };
    std::int64_t steps = engine().time.PhysicsStepCount();
    press(0.2f);
    press(0.8f);
    ASSERT_EQ(engine().time.PhysicsStepCount(), steps) << "the test needs both taps inside one step";
    ASSERT_GT(StepsUntilSettled(), 0);
    // From the centre straight to the right lane: the later tap has replaced the earlier one,
    // where two counted taps would have led left and back to the centre.
    EXPECT_TRUE(movement->right);
}

TEST_F(PlayerMovementTest, RightTapDuringAMoveLeftWaitsThenReturnsToTheCentre) {
    StartRun();
    Tap(0.1f, 0.5f);
    // Two steps are about 0.04 s of a change that lasts about 0.2 s, so the player is still
    // between the lanes. `move` is false for as long as a change is under way.
    StepPhysics(2);
    ASSERT_FALSE(movement->move);
    Tap(0.9f, 0.5f);
    EXPECT_TRUE(movement->clickRight);
    ASSERT_GT(StepsUntilSettled(), 0);
    EXPECT_TRUE(movement->left) << "first the change to the left ends";
    // The waiting tap gets one step to start the second change before the test waits for the end
    // of that change.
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
    // The midpoint itself belongs to the right side, so the split is "at or beyond half" and not
    // "beyond half". Half a pixel less already counts as left.
    for (const Case& c : {Case{"exact midpoint", static_cast<float>(half), true},
                          Case{"just left of it", static_cast<float>(half) - 0.5f, false}}) {
        // Both flags are cleared before each press, or a click still pending from the previous
        // case could pass for the result of this one.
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
    // From here on the whole screen counts as interface and the pause button as the selected
    // element. The tap below lies in the left half and would otherwise set clickLeft.
    engine().input.SetInterfaceHitTest([](glm::vec2) { return true; });
    engine().input.SetSelectedElementQuery([&] { return &pause; });
    Tap(0.1f, 0.1f);
    EXPECT_FALSE(movement->clickLeft);
    // The empty function takes the interface test away again; the taps further down have to reach
    // the lanes.
    engine().input.SetInterfaceHitTest({});

    // Prompts block real taps but not simulated ones.
    movement->ignoreInput = true;
    Tap(0.1f, 0.5f);
    EXPECT_FALSE(movement->clickLeft);
    // The simulated click gets through although ignoreInput is still set. It also puts the player
    // in the left lane, which the next block needs as its starting point.
    movement->SimulateLeftClick();
    ASSERT_GT(StepsUntilSettled(), 0);
    EXPECT_TRUE(movement->left);

    // An outward tap in a side lane stays pending and moves nothing.
    movement->ignoreInput = false;
    float x = X();
    Tap(0.1f, 0.5f);
    // Ten steps are about as long as a whole lane change, so a change started by mistake would
    // show in X. The click is neither carried out nor dropped: its flag stays set.
    StepPhysics(10);
    EXPECT_TRUE(movement->left);
    EXPECT_TRUE(movement->clickLeft);
    EXPECT_FLOAT_EQ(X(), x);

    // Frozen: no tap is recorded.
    movement->clickLeft = false;
    // This block comes last because the time scale stays at zero for the rest of the test. The tap
    // is on the right, so the flag cleared just above cannot hide a wrong result.
    engine().time.SetTimeScale(0);
    Tap(0.9f, 0.5f);
    EXPECT_FALSE(movement->clickRight);
}

// On an odd width the half drops the remainder: 540 of 1081, so a press at 540.25 is already right.
TEST_F(PlayerMovementTest, OnAnOddWidthTheHalfIsTheWholePixelBelowTheMiddle) {
    StartRun("Game", {}, [](EngineConfig& config) {
        config.screen.width = 1081;
        config.screen.height = 1920;
    });
    // The three presses pin down both the rounding and the edge: with a half of 540.5 the first
    // two would count as left, and with an edge that excluded 540 the second would.
    for (auto [px, right] : {std::pair{540.25f, true}, std::pair{540.0f, true}, std::pair{539.75f, false}}) {
        movement->clickLeft = movement->clickRight = false;
        engine().input.Push(InputEvent{InputEvent::Type::PointerDown, {px, 900.0f}, 0, Key::Back});
        StepFrames(1, 0.005);
        engine().input.Push(InputEvent{InputEvent::Type::PointerUp, {px, 900.0f}, 0, Key::Back});
        StepFrames(1, 0.005);
        EXPECT_EQ(movement->clickRight, right) << px;
        EXPECT_EQ(movement->clickLeft, !right) << px;
    }
}

TEST_F(PlayerMovementTest, SpeedRampWaitsWhileALaneChangeHoldsTheVelocityAboveTheCap) {
    StartRun();
    float cruise = movement->upwardVelocity.y;
    EXPECT_FLOAT_EQ(cruise, 1.6f) << "normal mode, character without thrust";
    Tap(0.2f, 0.5f);
    // One step starts the lane change, which lifts the upward speed above maxVelocity. The ramp's
    // check has to meet that state, so the score is set only after this.
    StepPhysics(1);
    ASSERT_GT(body->velocity().y, movement->maxVelocity);
    score->SetScore(5);
    StepFrames(1, 0.005);
    EXPECT_FALSE(movement->IsRoutineRunning("IncreaseVelocityOverTime"));
    // The limit stays at 5 while the ramp is held back, so the increase is postponed and not lost.
    // Once the lane change has ended, the next frame starts the routine and moves the limit on to
    // 10.
    EXPECT_EQ(movement->scoreLimit, 5);
    ASSERT_GT(StepsUntilSettled(), 0);
    StepFrames(1, 0.005);
    EXPECT_TRUE(movement->IsRoutineRunning("IncreaseVelocityOverTime"));
    EXPECT_EQ(movement->scoreLimit, 10);
    StepSeconds(1.2);
    EXPECT_FALSE(movement->isVelocityIncreasing);
    // The increment has to reach both the stored cruise speed and the body: a body left at the old
    // speed would pass the first check and fail the second.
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
    // The tutorial row sets turbo in the store and still expects the normal figures. Both modes
    // share the cap of 2.1, so a turbo run has 0.2 left to gain and a normal one 0.5.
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
    // The factor 0.8205 is 1920 / 2340, this screen's width-to-height ratio against that of 1080 x
    // 1920. The player's scale of 0.6 thus drops to about 0.492.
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
    // The flash lasts 1 s: at 0.95 s it still protects, at 1.25 s it is over. The alpha check
    // makes sure it does not end on a see-through blink.
    StepSeconds(0.95);
    EXPECT_TRUE(movement->ignorePlayerCollisions);
    StepSeconds(0.3);
    EXPECT_FALSE(movement->ignorePlayerCollisions);
    EXPECT_FLOAT_EQ(movement->GetSelectedCharactersSprite()->color.a, 1.0f);

    Tap(0.2f, 0.5f);
    // Reset has to work from the worst state: halfway through a lane change, inactive and
    // kinematic. It must bring the player back to the centre, ready to move, one unit below the
    // camera's centre.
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

TEST_F(PlayerMovementTest, AnimatedCharactersStrokeToEachSideWhileTheOthersSpin) {
    struct Case {
        const char* name;
        bool animated;
    };
    for (const Case& c : {Case{"Fish", true}, Case{"PaperBoat", true}, Case{"Jellyfish", true},
                          Case{"Zezir", false}, Case{"Ball", false}}) {
        SCOPED_TRACE(c.name);
        StartRunAs(IndexOf(c.name));
        EXPECT_EQ(movement->isAnimated, c.animated);
        EXPECT_EQ(movement->IsRoutineRunning("RotatePlayerSprite"), !c.animated);
        float turned = character->transform().rotation().z;
        if (c.animated) {
            ASSERT_EQ(movement->characterAnimation, animator);
            std::string stem = c.name;
            EXPECT_EQ(animator->CurrentStateName(), stem + "IdleAnimation");
            Tap(0.2f, 0.5f);
            // The clip of the stroke starts in the same physics step that takes up the tap, not
            // when the lane is reached.
            StepPhysics(1);
            EXPECT_EQ(animator->CurrentStateName(), stem + "LeftAnimation");
            ASSERT_GT(StepsUntilSettled(), 0);
            // The stroke's clip can outlast the lane change, so the test waits for the idle state
            // before it taps again; the next stroke then starts from idle.
            ASSERT_TRUE(FramesUntil([&] { return animator->CurrentStateName() == stem + "IdleAnimation"; }));
            Tap(0.8f, 0.5f);
            StepPhysics(1);
            // The clip follows the direction of the move and not the lane it ends in: this one
            // goes from the left lane to the centre and plays the right stroke.
            EXPECT_EQ(animator->CurrentStateName(), stem + "RightAnimation") << "back to the centre";
            ASSERT_GT(StepsUntilSettled(), 0);
            EXPECT_TRUE(movement->center);
            ASSERT_TRUE(FramesUntil([&] { return animator->CurrentStateName() == stem + "IdleAnimation"; }));
            EXPECT_NEAR(character->transform().rotation().z, 0.0f, 1e-4f) << "a swimmer does not spin";
        } else {
            StepSeconds(0.5);
            EXPECT_NE(character->transform().rotation().z, turned) << "it spins";
            if (animator != nullptr) {
                EXPECT_EQ(animator->CurrentStateName(), "ZezirIdleAnimation") << "and plays its own clip";
            }
        }
        Shutdown();
    }
}

TEST_F(PlayerMovementTest, TheSelectedCharacterTakesThePackageClipsOfItsStates) {
    struct Case {
        const char* name;
        bool packages;
        std::vector<std::string> replaced;  // states that play the package's clip
        std::vector<std::string> own;       // states that keep the animator's own
    };
    for (const Case& c : {
             Case{"Fish", true, {"FishIdleAnimation", "FishLeftAnimation", "FishRightAnimation"}, {}},
             Case{"WaterStrider",
                  true,
                  {"WaterStriderIdleAnimation", "WaterStriderLeftAnimation", "WaterStriderRightAnimation"},
                  {}},
             Case{"Zezir", true, {"ZezirIdleAnimation"}, {}},
             // A package without the clips leaves the states as they were built.
             Case{"Fish", false, {}, {"FishIdleAnimation", "FishLeftAnimation", "FishRightAnimation"}},
         }) {
        SCOPED_TRACE(std::string(c.name) + (c.packages ? "" : " without packages"));
        // The case without packages runs last and expects built clips, so it also relies on the
        // Shutdown before it to clear away the clips loaded for the earlier cases.
        StartRunAs(IndexOf(c.name), false, c.packages);
        ASSERT_NE(animator, nullptr);
        for (const std::string& state : c.replaced) {
            AnimationClipRef clip = animator->StateClip(state);
            ASSERT_NE(clip, nullptr) << state;
            // Package clips are filed under the state's name with "AB" added, as in
            // "FishIdleAnimationAB". The comparison is of the clip references, so another clip
            // with the same name would not do.
            EXPECT_EQ(clip, AssetManager::instance->characterAnimationClips.at(state + "AB")) << state;
        }
        for (const std::string& state : c.own) {
            ASSERT_NE(animator->StateClip(state), nullptr) << state;
            EXPECT_EQ(animator->StateClip(state)->name, state);
        }
        // The overrides are the selected character's own: another character's animator keeps its
        // built clips.
        GameObject* other = movement->characters[static_cast<std::size_t>(IndexOf("Starfish"))];
        EXPECT_EQ(other->GetComponent<Animator>()->StateClip("StarfishIdleAnimation")->name,
                  "StarfishIdleAnimation");
        Shutdown();
    }
}

TEST_F(PlayerMovementTest, AStrokingCharacterCruisesAtTheThrustRowsAndItsStrokesPush) {
    struct Case {
        const char* name;
        bool turbo;
        float initial;
        float cap;
    };
    // The rows with thrust cruise more slowly than the glider's 1.6 or turbo's 1.9, since their
    // strokes add speed on top.
    for (const Case& c : {Case{"Jellyfish", false, 1.0f, 1.5f}, Case{"Frog", true, 1.6f, 1.8f},
                          Case{"Fish", false, 1.6f, 2.1f}}) {
        SCOPED_TRACE(c.name);
        StartRunAs(IndexOf(c.name), c.turbo);
        EXPECT_FLOAT_EQ(movement->initialVelocity, c.initial);
        EXPECT_FLOAT_EQ(movement->maxVelocity, c.cap);
        float thrust = kRoster[static_cast<std::size_t>(IndexOf(c.name))].thrust;
        // The roster's thrust decides which checks apply, not the case table. Zero means a glider,
        // whose speed must still be the initial one after a second.
        if (thrust == 0.0f) {
            StepSeconds(1.0);
            EXPECT_FALSE(movement->thrustEnabled);
            EXPECT_NEAR(body->velocity().y, c.initial, 1e-4f) << "a glider cruises steadily";
            Shutdown();
            continue;
        }
        // Two strokes of the idle clip: each adds its pulse while it pushes and takes it off after.
        for (int stroke = 0; stroke < 2; ++stroke) {
            // Two strokes are needed to see a pulse that is not taken off: the second would then
            // reach the initial speed plus twice the thrust.
            ASSERT_TRUE(FramesUntil([&] { return movement->thrustEnabled; }));
            EXPECT_NEAR(body->velocity().y, c.initial + thrust, 1e-4f);
            ASSERT_TRUE(FramesUntil([&] { return !movement->thrustEnabled; }));
            EXPECT_NEAR(body->velocity().y, c.initial, 1e-4f);
        }
        Shutdown();
    }
}

TEST_F(PlayerMovementTest, ARevivedStrokingCharacterIsPushedForwardByItsNextStroke) {
    StartRunAs(IndexOf("Octopus"));
    ASSERT_TRUE(FramesUntil([&] { return movement->thrustEnabled; }));
    // The player goes inactive while the pulse is still part of its speed, so Reset has to clear
    // both the speed and the stroke.
    movement->gameObject().SetActive(false);  // a hit in the middle of a stroke
    movement->Reset();
    EXPECT_NEAR(body->velocity().y, movement->upwardVelocity.y, 1e-4f);
    float thrust = kRoster[static_cast<std::size_t>(IndexOf("Octopus"))].thrust;
    // Taking off a pulse that Reset had already cleared would leave the player below cruise speed.
    // Half the thrust above cruise is a mark that only a real push reaches.
    ASSERT_TRUE(FramesUntil([&] { return body->velocity().y > movement->upwardVelocity.y + 0.5f * thrust; }))
        << "the next stroke pushes instead of holding the player back";
    ASSERT_TRUE(FramesUntil([&] { return !movement->thrustEnabled; }));
    EXPECT_NEAR(body->velocity().y, movement->upwardVelocity.y, 1e-4f);
}

}  // namespace
}  // namespace rr::test
