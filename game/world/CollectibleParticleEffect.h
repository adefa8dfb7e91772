#pragma once
// The glint that flies from a picked-up elixir to the counter on screen, swaying a little on its way.
// When it gets there the counter is told, and after a second it goes back to its pool.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class ObjectPool;

class CollectibleParticleEffect : public Behaviour {
public:
    // Raised when the particles of one pick-up have reached the counter.
    static inline Event<> OnCollectableParticlesReachedUI;

    int speed = 12;  // world units per second
    float lerp = 0.0f;
    float max = 0.0f;
    float min = 0.7f;
    GameObject* dest = nullptr;  // the counter's icon, tagged "CollectableParticleTarget"
    bool isActive = false;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void HandleTragetReached();
    Routine DelayedDisable();

    ObjectPool* collectableParticleObjectPool = nullptr;
};

}  // namespace rr
