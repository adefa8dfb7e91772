#include "platform/physics/BoxCollider2D.h"

#include "platform/engine/Transform.h"

namespace rr {

WorldShape BoxCollider2D::ComputeShape() const {
    return WorldShape::FromBox(transform(), glm::vec3(offset, 0.0f), glm::vec3(size, 0.0f), false);
}

}  // namespace rr
