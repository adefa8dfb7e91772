#include "game/world/GameElementsMovement.h"

#include <algorithm>

#include "game/progress/GameDataController.h"
#include "game/run/SceneController.h"
#include "game/run/ScoreManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace rr {

void GameElementsMovement::Awake() {
    rb = gameObject().GetComponent<Rigidbody>();
}

void GameElementsMovement::Start() {
    gameDataController = GameDataController::instance;
    sceneController = SceneController::instance;
    if (rb == nullptr || gameDataController == nullptr || sceneController == nullptr) {
        engine().log.Error(
            "GameElementsMovement: needs a Rigidbody on its object and the data and scene services");
        SetEnabled(false);
        return;
    }
    // Turbo speeds belong to the run only; the menu and the tutorial always scroll at the normal pace.
    if (gameDataController->gameData.isFastMode && sceneController->GetCurrentSceneName() == "Game") {
        maxVelocity = maxVelocityFastMode;
        initialVelocity = initialVelocityFastMode;
    } else {
        maxVelocity = maxVelocityNormalMode;
        initialVelocity = initialVelocityNormalMode;
    }
    scoreIncrement = scoreLimit;
    rb->SetVelocity({0.0f, initialVelocity, 0.0f});
}

void GameElementsMovement::Update() {
    if (scoreManager == nullptr || scoreManager->score < scoreLimit) {
        return;
    }
    // Above the maximum the threshold stays where it is, so the check repeats every frame.
    if (rb->velocity().y <= maxVelocity) {
        StartRoutine("IncreaseVelocityOverTime", IncreaseVelocityOverTime());
        scoreLimit += scoreIncrement;
    }
}

Routine GameElementsMovement::IncreaseVelocityOverTime() {
    co_await NextPhysicsStep{};
    glm::vec3 start = rb->velocity();
    glm::vec3 target = start + glm::vec3(0.0f, velocityIncrement, 0.0f);
    float progress = 0.0f;
    while (progress <= 1.0f) {
        // The step holds still while the body moves sideways.
        if (rb->velocity().x == 0.0f) {
            progress += engine().time.FixedDeltaTime();
            float t = std::clamp(progress, 0.0f, 1.0f);
            rb->SetVelocity({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t, 0.0f});
        }
        co_await NextPhysicsStep{};
    }
}

}  // namespace rr
