#pragma once
// A scene object: name, tag, own active flag, a transform, attached components and owned children.
// Objects are built first (not yet live) and then brought into the world by the engine, which calls
// Awake / OnEnable on the active ones; from then on switching it on or off notifies its subtree.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace rr {

class Engine;
class Scene;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Engine& engine() const { return *engineRef; }
    Transform& transform() { return transformData; }
    const Transform& transform() const { return transformData; }
    Scene* scene() const { return owningScene; }

    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);
    bool CompareTag(std::string_view other) const { return tag == other; }
    bool IsLive() const { return liveFlag; }
    bool IsDestroyed() const { return destroyedFlag; }

    // A child built under this object; it comes alive with its parent (or at once, if the parent is
    // already live).
    GameObject& CreateChild(std::string childName);

    template <typename T, typename... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->destroyed) {
                return match;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->destroyed) {
                out.push_back(match);
            }
        }
    }

    // Depth first, this object included; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyFlag && liveFlag) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyFlag && liveFlag) {
            return;
        }
        GetComponents(out);
        for (const auto& child : children) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }

    // This object first, then up the parent chain.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* at = this; at != nullptr; at = at->parentObject) {
            if (T* found = at->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    GameObject* parent() const { return parentObject; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    // A descendant by slash-separated path of names.
    GameObject* FindChild(std::string_view path) const;
    // Slash-separated names from the top-level object down to this one.
    std::string Path() const;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);

    Engine* engineRef;
    Transform transformData;
    Scene* owningScene = nullptr;
    GameObject* parentObject = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = false;
    bool liveFlag = false;
    bool destroyedFlag = false;
    bool destroyQueued = false;
};

}  // namespace rr
