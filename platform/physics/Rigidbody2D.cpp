/*
 * Widens 2D forces and the world's scaled 2D gravity to three components with z at 0, for
 * PhysicsBody.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace rr {

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    Push(glm::vec3(force, 0.0f), true, mode == ForceMode2D::Impulse);
}

glm::vec3 Rigidbody2D::GravityIn(const PhysicsWorld& world) const {
    return glm::vec3(world.gravity2D * gravityScale, 0.0f);
}

}  // namespace rr
