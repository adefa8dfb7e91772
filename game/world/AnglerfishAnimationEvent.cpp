/*
 * Passes the animation event named "Kill" on to the linked anglerfish, and returns false for other
 * event names.
 */
#include "game/world/AnglerfishAnimationEvent.h"

#include "game/world/Anglerfish.h"

namespace rr {

void AnglerfishAnimationEvent::Kill() {
    if (anglerFish != nullptr) {
        anglerFish->Kill();
    }
}

bool AnglerfishAnimationEvent::OnAnimationEvent(std::string_view name) {
    if (name == "Kill") {
        Kill();
        return true;
    }
    return false;
}

}  // namespace rr
