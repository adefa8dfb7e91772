/*
 * Looks up the 2D body and places the shape anew per call, so results follow the transform between
 * steps.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace rr {

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

PhysicsBody* Collider2D::AttachedBody() const {
    return attachedRigidbody();
}

Bounds Collider2D::bounds() const {
    WorldShape shape = ComputeShape();
    // The placed shape's own z interval is not used here.
    float z = transform().position().z;
    return {glm::vec3(shape.boundsMin, z), glm::vec3(shape.boundsMax, z)};
}

}  // namespace rr
