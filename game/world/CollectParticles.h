#pragma once
// The sparkle burst where an elixir drop was picked up. Each pick-up takes one from its pool (the
// object tagged "CollectParticleObjectPool"); the last frame of its animation sends it back.

#include <string_view>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class ObjectPool;

class CollectParticles : public Behaviour {
public:
    Animator* collectAnimation = nullptr;

    void Disable();
    bool OnAnimationEvent(std::string_view functionName) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    ObjectPool* collectParticleObjectPool = nullptr;
};

}  // namespace rr
