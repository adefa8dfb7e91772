/*
 * Opens and closes the credits screen and swaps in packaged clips once at the start. ShowCredits
 * activates the canvas and restarts its animation, while HideCredits only triggers the fade-out
 * and leaves the canvas active. The object goes inactive later, through the animation event at the
 * end of the fade.
 */
#include "game/settings/CreditsController.h"

#include "game/characters/AssetManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"

namespace rr {

void CreditsController::Start() {
    assetManager = AssetManager::instance;
    if (assetManager == nullptr) {
        return;  // the built-in clips play on
    }
    if (backgroundAnimation != nullptr) {
        // Without a matching clip in the package the override is skipped and the built-in one
        // stays.
        if (AnimationClipRef clip =
                AssetManager::Find(assetManager->bgStreamAnimationClips, "BgStreamAnimationBlueAB")) {
            backgroundAnimation->OverrideClip("BgStreamAnimationBlue", clip);
        }
    }
    if (titleAnimation != nullptr && assetManager->titleAnimationClip) {
        titleAnimation->OverrideClip("TitleAnimation", assetManager->titleAnimationClip);
    }
    if (characterAnimation != nullptr) {
        if (AnimationClipRef clip =
                AssetManager::Find(assetManager->characterAnimationClips, "FishDisplayAnimationAB")) {
            characterAnimation->OverrideClip("FishDisplayAnimation", clip);
        }
    }
}

void CreditsController::ShowCredits() {
    if (creditsCanvas == nullptr) {
        return;
    }
    creditsCanvas->SetActive(true);
    // Every showing fades in from its start, also after a fade-out that was cut short.
    if (creditsAnimation != nullptr) {
        creditsAnimation->PlayDefault();
    }
}

void CreditsController::HideCredits() {
    // A call while the screen is hidden sets no trigger, so none is left over for the next
    // showing.
    if (creditsAnimation != nullptr && creditsCanvas != nullptr && creditsCanvas->activeSelf()) {
        creditsAnimation->SetTrigger("FadeOut");
    }
}

}  // namespace rr
