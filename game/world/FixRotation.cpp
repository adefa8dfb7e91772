/*
 * Records the world rotation in Awake and writes it back in every LateUpdate.
 */
#include "game/world/FixRotation.h"

#include "platform/engine/Transform.h"

namespace rr {

void FixRotation::Awake() {
    rotation = transform().rotation();
}

void FixRotation::LateUpdate() {
    transform().SetRotation(rotation);
}

}  // namespace rr
