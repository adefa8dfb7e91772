#pragma once
// A loaded scene: its name, its place in the build list and its top-level objects.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace rr {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    Engine& owner() const { return engine; }
    int buildIndex() const { return index; }
    bool IsLive() const { return live; }

    // A new top-level object. While the scene is being built it waits to come alive with the rest of
    // the scene; in a live scene it comes alive at once.
    GameObject& CreateObject(std::string objectName);
    const std::vector<std::unique_ptr<GameObject>>& RootObjects() const { return roots; }
    // An object by path from a top-level object ("Canvas/ContinuePanel").
    GameObject* Find(std::string_view path) const;

private:
    friend class Engine;

    Engine& engine;
    std::string sceneName;
    int index;
    bool live = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace rr
