/*
 * Enabling registers the collider; disabling leaves `world` set, so that OnDestroy can still hand
 * out waiting leaves and the destructor can still erase notices naming it.
 */
#include "platform/physics/ColliderBase.h"

#include "platform/engine/Engine.h"

namespace rr {

ColliderBase::~ColliderBase() {
    if (world != nullptr) {
        world->Forget(*this);
    }
}

WorldShape ColliderBase::ComputeShape() const {
    return WorldShape::Place(transform(), ShapeSource());
}

void ColliderBase::OnEnable() {
    engine().physics.Register(*this);
}

void ColliderBase::OnDisable() {
    if (world != nullptr) {
        world->Unregister(*this);
    }
}

void ColliderBase::OnDestroy() {
    if (world != nullptr) {
        world->ColliderDestroyed(*this);
    }
}

}  // namespace rr
