/*
 * Passes the animation event "ReleaseParticles" on to the linked drop; without a drop the event
 * still counts as handled and does nothing.
 */
#include "game/world/CollectableAnimationEvent.h"

#include "game/world/Collectable.h"

namespace rr {

void CollectableAnimationEvent::ReleaseParticles() {
    if (collectable != nullptr) {
        collectable->ReleaseCollectableParticle();
    }
}

bool CollectableAnimationEvent::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "ReleaseParticles") {
        ReleaseParticles();
        return true;
    }
    return false;
}

}  // namespace rr
