#pragma once
// What Rigidbody and Rigidbody2D share: mass, drag, the kinematic switch, the velocity and what is
// queued for the next physics step. The object's transform is the body's position; the world
// integrates registered bodies once per step. Rotation is not simulated.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace rr {

class PhysicsWorld;

class PhysicsBody : public Component {
public:
    ~PhysicsBody() override;

    float mass = 1.0f;  // zero or less: forces and impulses do nothing
    float drag = 0.0f;  // fraction of the velocity lost per second
    bool isKinematic = false;

    bool IsRegistered() const { return world != nullptr; }

protected:
    // A planar body stays at its z and has no z velocity.
    explicit PhysicsBody(bool planar) : planar(planar) {}

    void OnEnable() override;
    void OnDisable() override;
    // Colliders stop counting it as theirs as it is destroyed, switched on or not.
    void OnDestroy() override;

    // `perMass` divides by the mass; `atOnce` changes the velocity now instead of over the next step.
    void Push(glm::vec3 amount, bool perMass, bool atOnce);
    void QueueMove(glm::vec3 target);
    void Teleport(glm::vec3 target);
    glm::vec3 WorldPosition() const;
    // Extra acceleration the world applies each step (gravity for 2D bodies).
    virtual glm::vec3 GravityIn(const PhysicsWorld& world) const;

    glm::vec3 velocityValue{0.0f};

private:
    friend class PhysicsWorld;

    void Integrate(float dt, glm::vec3 gravity);

    PhysicsWorld* world = nullptr;
    glm::vec3 pendingAcceleration{0.0f};
    glm::vec3 moveTarget{0.0f};
    bool moveQueued = false;
    bool planar;
};

}  // namespace rr
