#pragma once
// Sits on a play hint: the hint's animation calls AnimationEnd when it has played, and the hint goes
// away until the next press.

#include <string_view>

#include "platform/engine/Behaviour.h"

namespace rr {

class CharactersScrollListItem2;

class PlayIndicatorAnimationEvents2 : public Behaviour {
public:
    CharactersScrollListItem2* charactersScrollListItem = nullptr;

    void AnimationEnd();
    bool OnAnimationEvent(std::string_view functionName) override;
};

}  // namespace rr
