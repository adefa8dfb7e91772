#pragma once
// On the anglerfish's animated part: the attack animation's marked frame calls Kill() here, which
// ends the run through the owning anglerfish.

#include <string_view>

#include "platform/engine/Behaviour.h"

namespace rr {

class Anglerfish;

class AnglerfishAnimationEvent : public Behaviour {
public:
    Anglerfish* anglerFish = nullptr;  // set on the template

    void Kill();

    bool OnAnimationEvent(std::string_view name) override;
};

}  // namespace rr
