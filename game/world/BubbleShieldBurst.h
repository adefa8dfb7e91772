#pragma once
// The pop of a bursting shield; the last frame of its animation sends it back to its pool (the
// object tagged "BubbleShieldBurstObjectPool").

#include "game/world/PooledBurst.h"

namespace rr {

class BubbleShieldBurst : public PooledBurst {
public:
    BubbleShieldBurst() : PooledBurst("BubbleShieldBurstObjectPool") {}

    Animator* burstAnimation = nullptr;

protected:
    Animator* Animation() const override { return burstAnimation; }
};

}  // namespace rr
