#pragma once
// The sparkle burst where an elixir drop was picked up. Each pick-up takes one from its pool (the
// object tagged "CollectParticleObjectPool"); the last frame of its animation sends it back.

#include "game/world/PooledBurst.h"

namespace rr {

class CollectParticles : public PooledBurst {
public:
    CollectParticles() : PooledBurst("CollectParticleObjectPool") {}

    Animator* collectAnimation = nullptr;

protected:
    Animator* Animation() const override { return collectAnimation; }
};

}  // namespace rr
