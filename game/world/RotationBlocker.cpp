/*
 * Captures the rotation once in Start, so a later deliberate turn is undone too.
 */
#include "game/world/RotationBlocker.h"

#include "platform/engine/Transform.h"

namespace rr {

void RotationBlocker::Start() {
    initialRotation = transform().rotation();
}

void RotationBlocker::Update() {
    transform().SetRotation(initialRotation);
}

}  // namespace rr
