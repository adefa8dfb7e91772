#pragma once
// Holds its object's world rotation where it was at start, whatever its parent does: restored in
// every per-frame call.

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class RotationBlocker : public Behaviour {
public:
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};

protected:
    void Start() override;
    void Update() override;
};

}  // namespace rr
