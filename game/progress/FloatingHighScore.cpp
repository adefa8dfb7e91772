/*
 * Gives the star the animation clip held by the asset manager, if there is one, and otherwise
 * keeps its own. Leaving a collider tagged BotSpike deactivates the star without destroying it, so
 * the object can be activated again.
 */
#include "game/progress/FloatingHighScore.h"

#include "game/characters/AssetManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace rr {

void FloatingHighScore::Start() {
    AssetManager* assets = AssetManager::instance;
    if (floatingHighScoreAnimation != nullptr && assets != nullptr &&
        assets->floatingHighScoreAnimationClip) {
        floatingHighScoreAnimation->OverrideClip(floatingHighScoreAnimationClip,
                                                 assets->floatingHighScoreAnimationClip);
    }
}

void FloatingHighScore::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("BotSpike")) {
        gameObject().SetActive(false);
    }
}

}  // namespace rr
