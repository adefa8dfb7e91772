/*
 * Reaches the transform and the engine through the owning object, so the owner must be set first.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace rr {

Transform& Component::transform() const {
    return owner->transform();
}

Engine& Component::engine() const {
    return owner->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabledFlag && owner->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (value == enabledFlag) {
        return;
    }
    enabledFlag = value;
    // Otherwise only the flag changes, and ActivateComponent reads it when the object becomes
    // active.
    if (owner->IsLive() && owner->activeInHierarchy()) {
        owner->engine().ComponentEnabledChanged(*this);
    }
}

}  // namespace rr
