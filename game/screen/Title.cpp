#include "game/screen/Title.h"

#include "game/characters/AssetManager.h"
#include "platform/animation/Animator.h"

namespace rr {

void Title::Start() {
    assetManager = AssetManager::instance;
    // Overrides live on this animator alone; other users of the same controller keep its clips.
    titleAnimation->OverrideClip(animationClipName, assetManager->titleAnimationClip);
}

}  // namespace rr
