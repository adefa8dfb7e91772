#include "platform/physics/CircleCollider2D.h"

#include "platform/engine/Transform.h"

namespace rr {

WorldShape CircleCollider2D::ComputeShape() const {
    return WorldShape::FromCircle(transform(), glm::vec3(offset, 0.0f), radius, false);
}

}  // namespace rr
