#include "platform/physics/SphereCollider.h"

#include "platform/engine/Transform.h"

namespace rr {

WorldShape SphereCollider::ComputeShape() const {
    return WorldShape::FromCircle(transform(), center, radius, true);
}

}  // namespace rr
