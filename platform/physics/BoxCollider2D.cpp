/*
 * Describes the rectangle as a box with zero z offset and depth.
 */
#include "platform/physics/BoxCollider2D.h"

namespace rr {

WorldShape::Source BoxCollider2D::ShapeSource() const {
    return {WorldShape::Kind::Box, false, glm::vec3(offset, 0.0f), glm::vec3(size, 0.0f)};
}

}  // namespace rr
