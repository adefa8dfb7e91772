#pragma once
// Boots the service objects and then the run scene, with the player and score at hand.

#include "content/scenes/GameScene.h"
#include "content/scenes/ServiceObjects.h"
#include "game/progress/GameDataController.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameFixture.h"

namespace rr::test {

class RunSceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", [](Scene& scene) { BuildServiceObjects(scene); });
        AddScene("Game", BuildGameScene);
        AddScene("Tutorial", BuildGameScene);
    }

    // Boots, loads the services, lets `prepare` change the stored state, then opens `scene`.
    void StartRun(const std::string& scene = "Game",
                  const std::function<void(GameDataController&)>& prepare = {},
                  const std::function<void(EngineConfig&)>& adjust = {}) {
        Boot(3, adjust);
        LoadScene("Start");
        if (prepare) {
            prepare(*GameDataController::instance);
        }
        LoadScene(scene);
        GameObject* player = engine().Find("Player");
        ASSERT_NE(player, nullptr);
        movement = player->GetComponent<PlayerMovement>();
        body = player->GetComponent<Rigidbody>();
        score = engine().Find("GameController")->GetComponent<ScoreManager>();
        StepFrames(1);
    }

    float X() const { return body->position().x; }

    // Steps physics until the lane change in progress has settled (bounded).
    int StepsUntilSettled(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            StepPhysics(1);
            if (movement->move) {
                return i;
            }
        }
        return -1;
    }

    PlayerMovement* movement = nullptr;
    Rigidbody* body = nullptr;
    ScoreManager* score = nullptr;
};

}  // namespace rr::test
