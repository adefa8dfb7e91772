#pragma once
// A moving body in the 2D world (the x–y plane); it keeps its transform's z. Gravity is the world's
// gravity2D times gravityScale (0: none).

#include <glm/glm.hpp>

#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsBody.h"

namespace rr {

class Rigidbody2D : public PhysicsBody {
public:
    Rigidbody2D() : PhysicsBody(true) {}

    float gravityScale = 0.0f;

    glm::vec2 velocity() const { return glm::vec2(velocityValue); }
    // Kept but not used while the body is kinematic.
    void SetVelocity(glm::vec2 value) { velocityValue = glm::vec3(value, 0.0f); }
    // Ignored while the body is kinematic.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // The body stands there after the next physics step (kinematic or not); that step adds no
    // velocity movement.
    void MovePosition(glm::vec2 target) { QueueMove(glm::vec3(target, 0.0f)); }

    glm::vec2 position() const { return glm::vec2(WorldPosition()); }
    // At once, transform included; z stays.
    void SetPosition(glm::vec2 target) { Teleport(glm::vec3(target, WorldPosition().z)); }

protected:
    glm::vec3 GravityIn(const PhysicsWorld& world) const override;
};

}  // namespace rr
