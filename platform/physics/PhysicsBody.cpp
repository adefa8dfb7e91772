/*
 * Turns queued pushes and moves into motion once per step. Push and QueueMove store what Integrate
 * later uses up, except that at-once pushes change the velocity directly; Teleport writes the
 * transform itself. Enabling and disabling put the body on the world's list and take it off.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace rr {

PhysicsBody::~PhysicsBody() {
    if (world != nullptr) {
        world->Unregister(*this);
    }
}

void PhysicsBody::OnEnable() {
    engine().physics.Register(*this);
}

void PhysicsBody::OnDisable() {
    if (world != nullptr) {
        world->Unregister(*this);
    }
}

void PhysicsBody::OnDestroy() {
    engine().physics.HierarchyChanged();
}

void PhysicsBody::Push(glm::vec3 amount, bool perMass, bool atOnce) {
    if (isKinematic) {
        return;
    }
    if (perMass) {
        amount *= mass > 0.0f ? 1.0f / mass : 0.0f;
    }
    if (planar) {
        amount.z = 0.0f;
    }
    if (atOnce) {
        velocityValue += amount;
    } else {
        pendingAcceleration += amount;
    }
}

void PhysicsBody::QueueMove(glm::vec3 target) {
    moveTarget = target;
    moveQueued = true;
}

void PhysicsBody::Teleport(glm::vec3 target) {
    // A teleport wins over a move still waiting for the step.
    moveQueued = false;
    transform().SetPosition(target);
}

glm::vec3 PhysicsBody::WorldPosition() const {
    return transform().position();
}

glm::vec3 PhysicsBody::GravityIn(const PhysicsWorld&) const {
    return glm::vec3(0.0f);
}

void PhysicsBody::Integrate(float dt, glm::vec3 gravity) {
    glm::vec3 current = transform().position();
    glm::vec3 next = current;
    if (!isKinematic) {
        // The velocity is updated before the position, so a push already moves the body in this
        // step.
        velocityValue += (pendingAcceleration + gravity) * dt;
        // With drag 2 and dt 0.02 the factor is 0.96; the clamp keeps drag * dt above 1 from
        // reversing the velocity.
        velocityValue *= std::max(0.0f, 1.0f - drag * dt);
        if (planar) {
            velocityValue.z = 0.0f;
        }
        next += velocityValue * dt;
    }
    if (moveQueued) {
        // A queued move replaces the integrated position but leaves the velocity as it is, and it
        // works on kinematic bodies too.
        next = planar ? glm::vec3(moveTarget.x, moveTarget.y, current.z) : moveTarget;
    }
    pendingAcceleration = glm::vec3(0.0f);
    moveQueued = false;
    // Resting bodies leave their transform alone, so parented ones do not drift from round trips.
    if (next != current) {
        transform().SetPosition(next);
    }
}

}  // namespace rr
