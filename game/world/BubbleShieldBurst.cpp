/*
 * Restarts the pop whenever the object is enabled, and hands the object back when its animation
 * fires the "Disable" event. The pool is looked up by tag in Start.
 */
#include "game/world/BubbleShieldBurst.h"

#include "game/world/ObjectPool.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace rr {

void BubbleShieldBurst::OnEnable() {
    // Every pop plays from its start.
    if (burstAnimation != nullptr) {
        burstAnimation->PlayDefault();
    }
}

void BubbleShieldBurst::Start() {
    if (GameObject* pool = engine().FindWithTag("BubbleShieldBurstObjectPool")) {
        bubbleShieldBurstObjectPool = pool->GetComponent<ObjectPool>();
    }
}

void BubbleShieldBurst::Disable() {
    // With no pool found, the object is only switched off, so the finished pop still disappears.
    if (bubbleShieldBurstObjectPool != nullptr) {
        bubbleShieldBurstObjectPool->ReturnObjectToPool(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

bool BubbleShieldBurst::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "Disable") {
        Disable();
        return true;
    }
    return false;
}

}  // namespace rr
