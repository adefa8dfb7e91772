#pragma once
// One leaf of a lily bunch, on its own body. The player's trigger volume reaching it pushes it away
// from the player with a force of `forceMultiplier`: at once when the player is within 1 unit, half
// a second of game time later when farther, so the near leaves scatter first.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class Rigidbody;

class LilyBunchElement : public Behaviour {
public:
    std::int32_t forceMultiplier = 15;
    Rigidbody* rb = nullptr;

    static constexpr float kNearDistance = 1.0f;
    static constexpr double kLateDelay = 0.5;

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine PushLater(glm::vec3 push);
};

}  // namespace rr
