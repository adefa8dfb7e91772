/*
 * Swaps the packaged death clip into the animator once at start; if the manager, animator or clip
 * is absent, the built-in animation stays.
 */
#include "game/world/DeathParticles.h"

#include "game/characters/AssetManager.h"
#include "platform/animation/Animator.h"

namespace rr {

void DeathParticles::Start() {
    assetManager = AssetManager::instance;
    if (assetManager != nullptr && deathParticlesAnimation != nullptr &&
        assetManager->deathParticleAnimationClip) {
        deathParticlesAnimation->OverrideClip(animationClipName, assetManager->deathParticleAnimationClip);
    }
}

}  // namespace rr
