#include "game/world/ObjectPool.h"

#include <algorithm>

namespace rr {

void ObjectPool::Awake() {
    m_Pool.reserve(static_cast<std::size_t>(std::max(m_NumberInPool, 0)));
    for (std::int32_t i = 0; i < m_NumberInPool; ++i) {
        AddToPool();
    }
}

void ObjectPool::AddToPool() {
    if (m_Templates.empty()) {
        engine().log.Error("ObjectPool \"" + gameObject().name + "\": no template to clone");
        return;
    }
    int index = engine().random.Range(0, static_cast<int>(m_Templates.size()));
    const Template& chosen = m_Templates[static_cast<std::size_t>(index)];
    // Built switched off, so the clone wakes only when it is first handed out.
    GameObject& clone = engine().Instantiate(
        [&chosen](GameObject& root) {
            chosen(root);
            root.SetActive(false);
        },
        &gameObject());
    // Room in the queue for every instance there is, taken while growing: returning them all later
    // allocates nothing.
    ++instanceCount;
    m_Pool.reserve(instanceCount);
    m_Pool.push_back(&clone);
}

GameObject* ObjectPool::GetObjectFromPool() {
    if (m_Pool.empty()) {
        AddToPool();
        if (m_Pool.empty()) {
            return nullptr;
        }
    }
    GameObject* instance = m_Pool.front();
    m_Pool.erase(m_Pool.begin());
    instance->SetActive(true);
    instance->transform().SetParent(nullptr);
    return instance;
}

void ObjectPool::ReturnObjectToPool(GameObject& go) {
    m_Pool.push_back(&go);
    go.SetActive(false);
    go.transform().SetParent(&transform());
}

}  // namespace rr
