/*
 * Creates and owns a scene's top-level objects, and finds objects by a path that starts at one of
 * them.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace rr {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine(engine), sceneName(std::move(name)), index(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName) {
    auto object = std::make_unique<GameObject>(engine, std::move(objectName));
    GameObject& ref = *object;
    ref.owningScene = this;
    // Stored before it comes alive, so it is already among the roots by then; ref stays good
    // because the move passes on only the pointer.
    roots.push_back(std::move(object));
    if (live) {
        engine.BringAlive(ref);
    }
    return ref;
}

GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->name == first && !root->IsDestroyed()) {
            // For "Canvas/ContinuePanel" the root is "Canvas" and FindChild gets "ContinuePanel";
            // the first undestroyed root of that name decides, even if it lacks the child.
            return slash == std::string_view::npos ? root.get() : root->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace rr
