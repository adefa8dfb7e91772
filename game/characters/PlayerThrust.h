#pragma once
// On each character object: the velocity pulse one swim stroke gives. The swim animation calls
// "ApplyThrust" when a stroke pushes and "RemoveThrust" when the push is over.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class PlayerMovement;

class PlayerThrust : public Behaviour {
public:
    glm::vec2 thrustVelocity{0.0f};
    PlayerMovement* playerMovement = nullptr;

    void ApplyThrust();
    void RemoveThrust();
    bool OnAnimationEvent(std::string_view name) override;

protected:
    void Start() override;
};

}  // namespace rr
