/*
 * Describes the sphere as a circle with depth, its radius in size.x.
 */
#include "platform/physics/SphereCollider.h"

namespace rr {

WorldShape::Source SphereCollider::ShapeSource() const {
    return {WorldShape::Kind::Circle, true, center, glm::vec3(radius, 0.0f, 0.0f)};
}

}  // namespace rr
