#pragma once
// A queue of idle instances cloned from one or more interchangeable templates. Idle instances are
// switched off and parked under the pool's object; a request hands out the one returned longest ago,
// switched on and at the scene's top level, and makes one more when none is idle. Nothing is ever
// destroyed, so the stream recycles instead of cloning once the pool has grown to its peak.

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

namespace rr {

class ObjectPool : public Behaviour {
public:
    std::vector<Template> m_Templates;
    std::int32_t m_NumberInPool = 0;
    // Idle instances only, oldest first.
    std::vector<GameObject*> m_Pool;

    // Clones one template drawn at random, parked and switched off, at the end of the queue.
    void AddToPool();
    // The oldest idle instance (a new one when none is idle), switched on and detached; null only
    // when the pool has no template to clone.
    GameObject* GetObjectFromPool();
    // Back to the end of the queue, switched off, under the pool again. Return each instance once.
    void ReturnObjectToPool(GameObject& go);

protected:
    void Awake() override;

private:
    std::size_t instanceCount = 0;  // idle or handed out
};

}  // namespace rr
