#pragma once
// On the credits screen: the end of its fade-out calls HideCredits, which hides the screen.

#include <string_view>

#include "platform/engine/Behaviour.h"

namespace rr {

class CreditsAnimationEvent : public Behaviour {
public:
    void HideCredits();

protected:
    bool OnAnimationEvent(std::string_view functionName) override;
};

}  // namespace rr
