/*
 * Overrides the named animation clip with the packaged default once, at start; if the manager,
 * animator or clip is missing, nothing is overridden.
 */
#include "game/world/BgStreamAnimationLoader.h"

#include "game/characters/AssetManager.h"
#include "platform/animation/Animator.h"

namespace rr {

void BgStreamAnimationLoader::Start() {
    assetManager = AssetManager::instance;
    if (assetManager != nullptr && bgStreamAnimation != nullptr &&
        assetManager->bgStreamDefaultAnimationClip) {
        bgStreamAnimation->OverrideClip(animationClipName, assetManager->bgStreamDefaultAnimationClip);
    }
}

}  // namespace rr
