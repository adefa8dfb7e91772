/*
 * Builds, switches and searches a tree in which parents own their children and components, while
 * links upward are plain pointers. Until an object is live, changes are only recorded in it.
 * Afterwards the same calls also pass to the engine, which handles activation.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"

namespace rr {

GameObject::GameObject(Engine& engine, std::string name)
    : name(std::move(name)), engineRef(&engine), transformData(*this) {}

GameObject::~GameObject() {
    // Children first, so no component outlives the objects it may point up to.
    children.clear();
    components.clear();
}

void GameObject::SetActive(bool value) {
    if (value == activeSelfFlag) {
        return;
    }
    activeSelfFlag = value;
    if (!liveFlag) {
        return;
    }
    // A top-level object has no parent to hold it back, so it passes true.
    engineRef->RefreshActive(*this, parentObject == nullptr || parentObject->activeInHierarchyFlag);
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(*engineRef, std::move(childName));
    GameObject& ref = *child;
    ref.parentObject = this;
    ref.owningScene = owningScene;
    children.push_back(std::move(child));
    // Parent, scene and list entry are set first, so code run while the child comes alive finds it
    // in place.
    if (liveFlag) {
        engineRef->BringAlive(ref);
    }
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& ref = *component;
    components.push_back(std::move(component));
    if (liveFlag && activeInHierarchyFlag) {
        engineRef->ActivateComponent(ref);
    }
}

// Takes the first undestroyed match per name without backtracking: with two children "a", "a/b"
// searches only the first. An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children) {
            if (child->name == part && !child->destroyedFlag) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

std::string GameObject::Path() const {
    std::string path = name;
    // For c under b under a, the text grows from "c" to "b/c" to "a/b/c".
    for (const GameObject* at = parentObject; at != nullptr; at = at->parentObject) {
        path = at->name + "/" + path;
    }
    return path;
}

}  // namespace rr
