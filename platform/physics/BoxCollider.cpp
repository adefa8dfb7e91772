#include "platform/physics/BoxCollider.h"

#include "platform/engine/Transform.h"

namespace rr {

WorldShape BoxCollider::ComputeShape() const {
    return WorldShape::FromBox(transform(), center, size, true);
}

}  // namespace rr
