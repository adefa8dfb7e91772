/*
 * Describes the collider as a box from its current centre and size.
 */
#include "platform/physics/BoxCollider.h"

namespace rr {

WorldShape::Source BoxCollider::ShapeSource() const {
    return {WorldShape::Kind::Box, true, center, size};
}

}  // namespace rr
