/*
 * Replays the ring animation at each showing and switches the object off when the animation raises
 * the event named Deactivate. Start may swap in the asset manager's clip.
 */
#include "game/world/Ripple.h"

#include "game/characters/AssetManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace rr {

void Ripple::Start() {
    assetManager = AssetManager::instance;
    // One missing piece is enough to skip the swap; OnEnable does not need it and still plays the
    // animation.
    if (rippleAnimation == nullptr || assetManager == nullptr || !assetManager->rippleAnimationClip) {
        engine().log.Warning("Ripple: no packaged clip; the ripple keeps its built-in one");
        return;
    }
    rippleAnimation->OverrideClip(animationClipName, assetManager->rippleAnimationClip);
}

void Ripple::OnEnable() {
    // Every showing starts the ring small again.
    if (rippleAnimation != nullptr) {
        rippleAnimation->PlayDefault();
    }
}

void Ripple::Deactivate() {
    gameObject().SetActive(false);
}

bool Ripple::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "Deactivate") {
        Deactivate();
        return true;
    }
    return false;
}

}  // namespace rr
