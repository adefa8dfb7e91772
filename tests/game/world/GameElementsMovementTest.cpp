/*
 * Checks the upward speed of the scrolling elements: the pace a scene starts with, and the steps
 * by which the score raises it. Each test boots a small scene holding a score manager and one
 * moving body, sets scores, lets time pass and reads the speed from the body. The service scene
 * has to load first, because it supplies the GameDataController whose turbo setting is written
 * before the scrolling scene starts.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/ServiceObjects.h"
#include "game/progress/GameDataController.h"
#include "game/run/ScoreManager.h"
#include "game/world/GameElementsMovement.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Turbo values that differ from the normal ones, so the chosen pair shows.
constexpr float kFastInitial = 5.0f;
constexpr float kFastMax = 6.0f;

// Only the turbo pair is overridden; the normal pair keeps the component's own defaults, which the
// tests expect to be 3.2 and 4.2.
void BuildScrollingScene(Scene& scene) {
    auto& score = scene.CreateObject("GameController").AddComponent<ScoreManager>();
    GameObject& elements = scene.CreateObject("GameElements");
    elements.AddComponent<Rigidbody>();
    auto& movement = elements.AddComponent<GameElementsMovement>();
    movement.scoreManager = &score;
    movement.initialVelocityFastMode = kFastInitial;
    movement.maxVelocityFastMode = kFastMax;
}

class GameElementsMovementTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", BuildServiceObjects);
        // The three scenes have the same content, so a difference in pace between them can come
        // from the scene's name alone.
        for (const char* name : {"Game", "Tutorial", "MainMenu"}) {
            AddScene(name, BuildScrollingScene);
        }
    }

    // May be called several times in one test: each call boots again and fetches the three
    // pointers anew. The preferences file is left out so that saved data cannot affect the result.
    void Start(const std::string& scene = "Game", bool turbo = false) {
        Boot(1, [](EngineConfig& config) { config.usePreferencesFile = false; });
        LoadScene("Start");
        GameDataController::instance->SetFastModeStatus(turbo);
        LoadScene(scene);
        StepFrames(1);
        GameObject* elements = engine().Find("GameElements");
        movement = elements->GetComponent<GameElementsMovement>();
        body = elements->GetComponent<Rigidbody>();
        score = engine().Find("GameController")->GetComponent<ScoreManager>();
    }

    float Speed() const { return body->velocity().y; }

    GameElementsMovement* movement = nullptr;
    Rigidbody* body = nullptr;
    ScoreManager* score = nullptr;
};

TEST_F(GameElementsMovementTest, TurboPaceBelongsToTheRunOnly) {
    struct Case {
        const char* scene;
        bool turbo;
        float initial;
        float max;
    };
    for (const Case& c : {Case{"Game", false, 3.2f, 4.2f}, Case{"Game", true, kFastInitial, kFastMax},
                          Case{"Tutorial", true, 3.2f, 4.2f}, Case{"MainMenu", true, 3.2f, 4.2f}}) {
        Start(c.scene, c.turbo);
        EXPECT_FLOAT_EQ(Speed(), c.initial) << c.scene << " turbo " << c.turbo;
        EXPECT_FLOAT_EQ(movement->maxVelocity, c.max) << c.scene << " turbo " << c.turbo;
        EXPECT_EQ(movement->scoreIncrement, 35);
    }
}

// Every 35 points add 0.2. At 175 the speed is 4.2, equal to the maximum but not past it, so 210
// still adds a step to 4.4; after that 245 and 300 add nothing. Thresholds stay on multiples of
// 35: after a score of 36 the next step comes at 70, not 71.
TEST_F(GameElementsMovementTest, EachThresholdAddsOneStepUntilTheSpeedHasPassedTheMaximum) {
    Start();
    // The score lands past each threshold, as a tree's two points may carry it.
    struct Step {
        int score;
        float speed;
    };
    for (const Step& s : {Step{34, 3.2f}, Step{36, 3.4f}, Step{70, 3.6f}, Step{105, 3.8f}, Step{141, 4.0f},
                          Step{175, 4.2f}, Step{210, 4.4f}, Step{245, 4.4f}, Step{300, 4.4f}}) {
        score->SetScore(s.score);
        // A step takes one second, so 1.5 seconds let it finish before the speed is read.
        StepSeconds(1.5);
        EXPECT_NEAR(Speed(), s.speed, 1e-4f) << "at score " << s.score;
    }
    EXPECT_EQ(movement->scoreLimit, 245) << "stuck at the first threshold above the maximum";
}

TEST_F(GameElementsMovementTest, AStepTakesASecondAndHoldsWhileTheBodyMovesSideways) {
    Start();
    score->SetScore(35);
    StepSeconds(0.5);
    EXPECT_NEAR(Speed(), 3.3f, 0.01f) << "half way after half a second";
    // Sideways movement pauses the rise at about 3.3. Once x is back to 0 the remaining half
    // second of the step runs on, and 0.6 seconds are enough to reach 3.4.
    body->SetVelocity({1.0f, Speed(), 0.0f});
    float held = Speed();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Speed(), held);
    EXPECT_FLOAT_EQ(body->velocity().x, 1.0f);
    body->SetVelocity({0.0f, held, 0.0f});
    StepSeconds(0.6);
    EXPECT_NEAR(Speed(), 3.4f, 1e-4f);
}

}  // namespace
}  // namespace rr::test
