/*
 * Looks up the Rigidbody once in Awake and moves it from FixedUpdate; a step without a body or a
 * target changes nothing.
 */
#include "game/run/CameraFollow.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rr {

void CameraFollow::Awake() {
    body = gameObject().GetComponent<Rigidbody>();
}

void CameraFollow::FixedUpdate() {
    if (body == nullptr || target == nullptr) {
        return;
    }
    glm::vec3 own = body->position();
    targetPos = {own.x, target->transform().position().y, own.z};
    body->MovePosition(targetPos);
}

}  // namespace rr
