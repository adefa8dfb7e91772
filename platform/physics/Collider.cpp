/*
 * Both queries work afresh on each call: the body by a parent search, the box by placing the shape
 * again, independent of the last step.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rr {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

PhysicsBody* Collider::AttachedBody() const {
    return attachedRigidbody();
}

Bounds Collider::bounds() const {
    WorldShape shape = ComputeShape();
    return {glm::vec3(shape.boundsMin, shape.zMin), glm::vec3(shape.boundsMax, shape.zMax)};
}

}  // namespace rr
