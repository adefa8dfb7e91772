/*
 * Hides its own object when the animation event named HideCredits arrives; other names are left
 * alone and answered with false.
 */
#include "game/settings/CreditsAnimationEvent.h"

#include "platform/engine/GameObject.h"

namespace rr {

void CreditsAnimationEvent::HideCredits() {
    gameObject().SetActive(false);
}

bool CreditsAnimationEvent::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "HideCredits") {
        return false;
    }
    HideCredits();
    return true;
}

}  // namespace rr
