#pragma once
// Pools by id: for each entry of `pooledObjects` the list of every instance made from its template,
// in creation order. An instance is idle exactly when its own active flag is off, so one that
// something else switched off can be handed out again. A request takes the earliest-made idle
// instance of the id, or makes one more; the lists never shrink.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/PooledObject.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class MultiObjectPool : public Behaviour {
public:
    std::vector<PooledObject> pooledObjects;
    std::map<std::string, std::vector<GameObject*>, std::less<>> objectsDictionary;

    // Builds every id's list with its initial clones (called once, at creation).
    void AddToPool();
    // A clone of `templateObject`, parked under the pool and switched off.
    GameObject& CreateObject(const Template& templateObject);
    // An instance of that id, switched on and detached; null (and an error in the log, nothing
    // created) for an id that is not one of `pooledObjects`.
    GameObject* GetObjectFromPool(std::string_view id);
    void ActivateObject(GameObject& instance);
    // Switched off and parked under the pool again; the id's list keeps it.
    void ReturnObjectToPool(GameObject& go);

protected:
    void Awake() override;
};

}  // namespace rr
