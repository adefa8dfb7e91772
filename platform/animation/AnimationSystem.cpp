/*
 * Holds the enabled animators and advances them once per pass. An animator removed during a pass
 * leaves a null slot, swept afterwards, so the running index never skips a neighbour.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace rr {

void AnimationSystem::Register(Animator& animator) {
    animators.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    auto it = std::find(animators.begin(), animators.end(), &animator);
    if (it == animators.end()) {
        return;
    }
    if (updating) {
        *it = nullptr;  // an animation event switched it off; swept after the pass
        dirty = true;
    } else {
        animators.erase(it);
    }
}

void AnimationSystem::Update(float deltaTime, float unscaledDeltaTime) {
    updating = true;
    // Goes by index and rereads the size, because an event handler may register another animator
    // and make the vector reallocate.
    for (std::size_t i = 0; i < animators.size(); ++i) {
        if (Animator* animator = animators[i]) {
            animator->Advance(animator->unscaledTime ? unscaledDeltaTime : deltaTime);
        }
    }
    updating = false;
    if (dirty) {
        std::erase(animators, nullptr);
        dirty = false;
    }
}

}  // namespace rr
