/*
 * Keeps reusable objects in one list per id and tells idle from busy ones by their active flag
 * alone. Awake fills the lists, GetObjectFromPool switches an instance on and lifts it to the top
 * level, and ReturnObjectToPool undoes both without touching a list. A list grows after Awake only
 * when a request finds all its instances active.
 */
#include "game/world/MultiObjectPool.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace rr {

void MultiObjectPool::Awake() {
    AddToPool();
}

void MultiObjectPool::AddToPool() {
    objectsDictionary.clear();
    for (const PooledObject& entry : pooledObjects) {
        if (objectsDictionary.contains(entry.id)) {
            engine().log.Error("MultiObjectPool \"" + gameObject().name + "\": pool id \"" + entry.id +
                               "\" is listed twice; only its first entry is used");
            continue;
        }
        std::vector<GameObject*> instances;
        // A negative count is raised to 0 first, because cast to an unsigned size it would ask for
        // an enormous reservation; the loop below then makes nothing.
        instances.reserve(static_cast<std::size_t>(std::max(entry.numberInPool, 0)));
        for (std::int32_t i = 0; i < entry.numberInPool; ++i) {
            instances.push_back(&CreateObject(entry.templateObject));
        }
        objectsDictionary.emplace(entry.id, std::move(instances));
    }
}

GameObject& MultiObjectPool::CreateObject(const Template& templateObject) {
    // Built switched off, so the clone wakes only when it is first handed out.
    return engine().Instantiate(
        [&templateObject](GameObject& root) {
            templateObject(root);
            root.SetActive(false);
        },
        &gameObject());
}

GameObject* MultiObjectPool::GetObjectFromPool(std::string_view id) {
    auto found = objectsDictionary.find(id);
    if (found == objectsDictionary.end()) {
        engine().log.Error("MultiObjectPool \"" + gameObject().name + "\": no pool id \"" + std::string(id) +
                           "\"");
        return nullptr;
    }
    // Taken by reference so that a clone made below joins the stored list and can be found again
    // by later requests.
    std::vector<GameObject*>& instances = found->second;
    for (GameObject* instance : instances) {
        if (!instance->activeSelf()) {
            ActivateObject(*instance);
            return instance;
        }
    }
    // No instance is idle. The search stops at the first entry with this id, the same one
    // AddToPool used, so the new clone matches the others.
    for (const PooledObject& entry : pooledObjects) {
        if (entry.id == id) {
            GameObject& instance = CreateObject(entry.templateObject);
            instances.push_back(&instance);
            ActivateObject(instance);
            return &instance;
        }
    }
    return nullptr;
}

void MultiObjectPool::ActivateObject(GameObject& instance) {
    instance.SetActive(true);
    instance.transform().SetParent(nullptr);
}

void MultiObjectPool::ReturnObjectToPool(GameObject& go) {
    go.SetActive(false);
    go.transform().SetParent(&transform());
}

}  // namespace rr
