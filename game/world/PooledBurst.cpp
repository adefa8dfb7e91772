/*
 * Restarts its animation at each showing and leaves the screen when the animation raises the event
 * named Disable. The pool is looked up once, in Start.
 */
#include "game/world/PooledBurst.h"

#include "game/world/ObjectPool.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace rr {

void PooledBurst::OnEnable() {
    // Every burst plays from its start.
    if (Animator* animation = Animation()) {
        animation->PlayDefault();
    }
}

void PooledBurst::Start() {
    if (GameObject* poolObject = engine().FindWithTag(poolTag)) {
        pool = poolObject->GetComponent<ObjectPool>();
    }
}

void PooledBurst::Disable() {
    if (pool != nullptr) {
        // The object is switched off either way, but only the pool queues it for reuse.
        pool->ReturnObjectToPool(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

bool PooledBurst::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "Disable") {
        Disable();
        return true;
    }
    return false;
}

}  // namespace rr
