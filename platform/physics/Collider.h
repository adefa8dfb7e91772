#pragma once
// Base of the 3D colliders. Limit: the stream is a 2.5D world, so 3D shapes are x–y shapes (turned
// only about the view axis z) with a z interval; tilts about x or y are not taken into account.

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderBase.h"

namespace rr {

class Rigidbody;

class Collider : public ColliderBase {
public:
    // The body on this object or its nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as it stands now.
    Bounds bounds() const;

protected:
    Collider() : ColliderBase(false) {}

    PhysicsBody* AttachedBody() const override;
};

}  // namespace rr
