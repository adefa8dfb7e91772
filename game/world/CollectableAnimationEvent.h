#pragma once
// Sits on the animated part of an elixir drop: the "Collect" animation calls ReleaseParticles at its
// marked frame, and the drop sends its glint to the counter.

#include <string_view>

#include "platform/engine/Behaviour.h"

namespace rr {

class Collectable;

class CollectableAnimationEvent : public Behaviour {
public:
    Collectable* collectable = nullptr;

    void ReleaseParticles();
    bool OnAnimationEvent(std::string_view functionName) override;
};

}  // namespace rr
