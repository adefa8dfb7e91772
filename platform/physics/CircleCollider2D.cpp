/*
 * Describes the circle by its offset and radius, the latter passed in x.
 */
#include "platform/physics/CircleCollider2D.h"

namespace rr {

WorldShape::Source CircleCollider2D::ShapeSource() const {
    return {WorldShape::Kind::Circle, false, glm::vec3(offset, 0.0f), glm::vec3(radius, 0.0f, 0.0f)};
}

}  // namespace rr
