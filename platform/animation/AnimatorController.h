#pragma once
// An animation state machine as a scene editor would hold it: named states that play clips, a
// default state, and transitions taken when a trigger is set or when the state's clip has ended.
// Shared between objects; per-object clip overrides live on each Animator.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace rr {

struct AnimatorState {
    std::string name;
    AnimationClipRef clip;
    float speed = 1.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::string trigger;     // taken when this trigger is set...
    bool onClipEnd = false;  // ...or when the state's clip has played once
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    int StateIndex(std::string_view stateName) const {
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == stateName) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// A clip with only a name and a length: what a state plays until a package clip overrides it.
AnimationClipRef MakePlaceholderClip(std::string name, float length, bool loop);

}  // namespace rr
