/*
 * Scales the angle by frame time, so the turn rate does not depend on frame rate.
 */
#include "game/world/Rotate.h"

#include "platform/engine/Engine.h"

namespace rr {

void Rotate::Update() {
    transform().Rotate({0.0f, 0.0f, -rotationSpeed * engine().time.DeltaTime()});
}

}  // namespace rr
