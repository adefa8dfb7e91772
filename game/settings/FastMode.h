#pragma once
// The turbo switch on the menu: toggles the stored turbo flag and shows it with a ring that spins
// faster and takes the turbo colour while turbo is on.

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class Image;

class FastMode : public Behaviour {
public:
    static constexpr float kRingSpeedOn = 100.0f;
    static constexpr float kRingSpeedOff = 40.0f;

    GameObject* outerRing = nullptr;
    glm::vec4 fastModeColor{1.0f, 0.55f, 0.1f, 1.0f};
    Image* fastModeImage = nullptr;
    GameDataController* gameDataController = nullptr;
    bool fastModeStatus = false;

    void ToggleFastMode();

protected:
    void Start() override;

private:
    void SetFastModeSprite();
};

}  // namespace rr
