#pragma once
// What every collider shares: the trigger switch, its registration with the physics world while it
// is live, and the two things the world asks of it each step (its shape and its body). 3D and 2D
// colliders derive from this through Collider and Collider2D and never meet each other.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/physics/WorldShape.h"

namespace rr {

class PhysicsBody;
class PhysicsWorld;

class ColliderBase : public Component {
public:
    ~ColliderBase() override;

    // Only pairs with at least one trigger make contacts; solid pairs are not simulated.
    bool isTrigger = false;

    bool is2D() const { return planar; }
    bool IsRegistered() const { return serial != 0; }

protected:
    explicit ColliderBase(bool planar) : planar(planar) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape where the object stands now.
    WorldShape ComputeShape() const;
    // What the shape is made of, before the object's transform places it.
    virtual WorldShape::Source ShapeSource() const = 0;
    // The body of the collider's own kind on this object or its nearest ancestor.
    virtual PhysicsBody* AttachedBody() const = 0;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world = nullptr;  // set at first registration; the world may still hold events naming it
    std::uint32_t serial = 0;       // this registration's number, 0 while not registered
    std::uint32_t proxySlot = 0;    // where the world keeps it while registered
    // AttachedBody() as the world last found it, good while the world's hierarchy count is `bodyCount`.
    PhysicsBody* knownBody = nullptr;
    std::uint64_t bodyCount = 0;
    bool planar;
};

}  // namespace rr
