/*
 * Restarts the sparkle animation on each enable and retires the object when that animation fires
 * the "Disable" event. Start looks up the pool by tag.
 */
#include "game/world/CollectParticles.h"

#include "game/world/ObjectPool.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace rr {

void CollectParticles::OnEnable() {
    // Every burst plays from its start.
    if (collectAnimation != nullptr) {
        collectAnimation->PlayDefault();
    }
}

void CollectParticles::Start() {
    if (GameObject* pool = engine().FindWithTag("CollectParticleObjectPool")) {
        collectParticleObjectPool = pool->GetComponent<ObjectPool>();
    }
}

void CollectParticles::Disable() {
    // Without a pool the burst is merely deactivated, so it does not stay in view after its last
    // frame.
    if (collectParticleObjectPool != nullptr) {
        collectParticleObjectPool->ReturnObjectToPool(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

bool CollectParticles::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "Disable") {
        Disable();
        return true;
    }
    return false;
}

}  // namespace rr
