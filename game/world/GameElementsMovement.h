#pragma once
// Drives the upward velocity of the body on its own object and raises it in steps as the score grows:
// every `scoreIncrement` points one step adds `velocityIncrement` over about a second of physics time,
// until the speed has passed the mode's maximum. The mode is chosen once, at start.

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class Rigidbody;
class SceneController;
class ScoreManager;

class GameElementsMovement : public Behaviour {
public:
    // Scene settings.
    ScoreManager* scoreManager = nullptr;
    float maxVelocityNormalMode = 4.2f;
    float initialVelocityNormalMode = 3.2f;
    float maxVelocityFastMode = 4.2f;
    float initialVelocityFastMode = 3.2f;
    float velocityIncrement = 0.2f;
    std::int32_t scoreLimit = 35;

    GameDataController* gameDataController = nullptr;
    SceneController* sceneController = nullptr;
    Rigidbody* rb = nullptr;
    std::int32_t scoreIncrement = 0;
    float maxVelocity = 0.0f;
    float initialVelocity = 0.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Routine IncreaseVelocityOverTime();
};

}  // namespace rr
