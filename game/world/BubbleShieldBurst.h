#pragma once
// The pop of a bursting shield; the last frame of its animation sends it back to its pool.

#include <string_view>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class ObjectPool;

class BubbleShieldBurst : public Behaviour {
public:
    Animator* burstAnimation = nullptr;

    void Disable();
    bool OnAnimationEvent(std::string_view functionName) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    ObjectPool* bubbleShieldBurstObjectPool = nullptr;
};

}  // namespace rr
