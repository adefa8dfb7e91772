#pragma once
// Holds its object's world rotation where it was at creation. Restored after animation and every
// other per-frame call, so nothing that turns a parent during the frame shows on this object.

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class FixRotation : public Behaviour {
public:
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace rr
