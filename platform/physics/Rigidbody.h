#pragma once
// A moving body in the 3D world. No gravity; forces, impulses and velocity move it each physics
// step, or a kinematic body is moved only by MovePosition / SetPosition.

#include <glm/glm.hpp>

#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsBody.h"

namespace rr {

class Rigidbody : public PhysicsBody {
public:
    Rigidbody() : PhysicsBody(false) {}

    glm::vec3 velocity() const { return velocityValue; }
    // Kept but not used while the body is kinematic.
    void SetVelocity(glm::vec3 value) { velocityValue = value; }
    // Ignored while the body is kinematic.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // The body stands there after the next physics step (kinematic or not); that step adds no
    // velocity movement.
    void MovePosition(glm::vec3 target) { QueueMove(target); }

    glm::vec3 position() const { return WorldPosition(); }
    // At once, transform included.
    void SetPosition(glm::vec3 target) { Teleport(target); }
};

}  // namespace rr
