/*
 * Turns a trigger contact into one push on the leaf's body, its direction and size fixed at the
 * moment of contact even when PushLater applies it later.
 */
#include "game/world/LilyBunchElement.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rr {

void LilyBunchElement::Awake() {
    rb = gameObject().GetComponent<Rigidbody>();
}

void LilyBunchElement::OnTriggerEnter(Collider& other) {
    if (rb == nullptr || !other.isTrigger || !other.gameObject().CompareTag("Player")) {
        return;
    }
    glm::vec3 away = transform().position() - other.transform().position();
    float distance = glm::length(away);
    if (distance <= 0.0f) {
        return;  // right on the player: no direction to push in
    }
    // Dividing by the distance leaves a unit vector, so range does not change the strength: an
    // offset of (0, 2, 0) becomes (0, 1, 0), times 15 is (0, 15, 0), and at distance 2 it waits.
    glm::vec3 push = away / distance * static_cast<float>(forceMultiplier);
    if (distance < kNearDistance) {
        rb->AddForce(push, ForceMode::Force);
    } else {
        StartRoutine("PushLater", PushLater(push));
    }
}

Routine LilyBunchElement::PushLater(glm::vec3 push) {
    co_await WaitSeconds{kLateDelay};
    rb->AddForce(push, ForceMode::Force);
}

}  // namespace rr
