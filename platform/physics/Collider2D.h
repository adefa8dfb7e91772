#pragma once
// Base of the 2D colliders: shapes in the x–y plane at any z.

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderBase.h"

namespace rr {

class Rigidbody2D;

class Collider2D : public ColliderBase {
public:
    // The body on this object or its nearest ancestor, if any.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape as it stands now, flat at the object's z.
    Bounds bounds() const;

protected:
    Collider2D() : ColliderBase(true) {}

    PhysicsBody* AttachedBody() const override;
};

}  // namespace rr
