/*
 * Switches scenes, either at once or through a background load that Advance steps forward. Both
 * routes end in Activate, which tears down the old scene, fills the new one with its registered
 * builder, brings it alive and then raises sceneLoaded. One background load at most is held in
 * pending.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace rr {

SceneManager::SceneManager(Engine& engine) : engine(engine) {}

// Defined here because deleting the active scene needs the complete Scene type.
SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<std::string> names) {
    buildList = std::move(names);
}

void SceneManager::RegisterBuilder(std::string name, SceneBuilder builder) {
    builders[std::move(name)] = std::move(builder);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList.size(); ++i) {
        if (buildList[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string SceneManager::ActiveSceneName() const {
    return active ? active->name() : std::string();
}

int SceneManager::ActiveSceneBuildIndex() const {
    return active ? active->buildIndex() : -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    // Looks for a builder, not a build list entry: a scene with only a builder loads with index
    // -1.
    if (builders.find(name) == builders.end()) {
        engine.log.Error("Scene \"" + std::string(name) + "\" is not in the build list");
        return false;
    }
    return Activate(std::string(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (builders.find(name) == builders.end()) {
        engine.log.Error("Scene \"" + std::string(name) + "\" is not in the build list");
        return nullptr;
    }
    if (pending) {
        engine.log.Warning("Scene \"" + std::string(name) + "\" not loaded: \"" + pendingName +
                           "\" is still loading");
        return nullptr;
    }
    pending = std::make_shared<AsyncOperation>();
    pendingName = std::string(name);
    pendingFrames = 0;
    return pending;
}

void SceneManager::Advance() {
    if (!pending) {
        return;
    }
    if (pending->progress < 0.9f) {
        ++pendingFrames;
        // Three calls give 0.3, 0.6 and exactly 0.9, which ends this branch; the fourth can
        // activate.
        pending->progress = pendingFrames >= kReadFrames ? 0.9f : 0.9f * pendingFrames / kReadFrames;
        return;
    }
    if (!pending->allowSceneActivation) {
        return;
    }
    // Emptied first, so IsLoading() is already false while the builder and listeners run; op is
    // marked done afterwards.
    std::shared_ptr<AsyncOperation> op = std::move(pending);
    pending = nullptr;
    Activate(pendingName);
    op->progress = 1.0f;
    op->isDone = true;
}

// The name must have a builder, as the lookup result is dereferenced directly; both loaders check
// this beforehand.
bool SceneManager::Activate(const std::string& name) {
    UnloadActive();
    auto builder = builders.find(name);
    active = std::make_unique<Scene>(engine, name, BuildIndexOf(name));
    builder->second(*active);
    engine.BringSceneAlive(*active);
    engine.trace.Emit("scene", {{"name", name}});
    sceneLoaded.Raise(*active);
    return true;
}

void SceneManager::UnloadActive() {
    if (active) {
        // Needs the Scene object, so the reset comes second.
        engine.DestroySceneObjects(*active);
        active.reset();
    }
}

}  // namespace rr
