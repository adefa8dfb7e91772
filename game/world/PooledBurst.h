#pragma once
// A one-shot animation shown from a pool: it plays from its start each time it is switched on, and
// the last frame of its animation sends it back to its pool (the object with the pool tag it is
// built with), or only switches it off while there is no such pool.

#include <string_view>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class ObjectPool;

class PooledBurst : public Behaviour {
public:
    void Disable();
    bool OnAnimationEvent(std::string_view functionName) override;

protected:
    explicit PooledBurst(const char* poolTag) : poolTag(poolTag) {}

    void OnEnable() override;
    void Start() override;

    virtual Animator* Animation() const = 0;

private:
    const char* poolTag;
    ObjectPool* pool = nullptr;
};

}  // namespace rr
