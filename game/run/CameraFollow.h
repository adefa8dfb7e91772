#pragma once
// On the main camera: each physics step the camera's body moves to its target's height, keeping its
// own x and z, so the view follows up the stream but never sideways.

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class Rigidbody;

class CameraFollow : public Behaviour {
public:
    GameObject* target = nullptr;
    glm::vec3 targetPos{0.0f};

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Rigidbody* body = nullptr;
};

}  // namespace rr
