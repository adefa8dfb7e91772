#pragma once
// The build list of scenes, their builders, the active scene and background loads.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"

namespace rr {

class Engine;
class Scene;

// Fills a fresh scene with its objects (what a scene file holds in an editor).
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Frames a background load takes to "read" its scene before it can be activated.
    static constexpr int kReadFrames = 3;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& BuildList() const { return buildList; }
    void RegisterBuilder(std::string name, SceneBuilder builder);
    int BuildIndexOf(std::string_view name) const;

    // Switches at once (the first scene, tests). Returns false, logged, for an unknown scene.
    bool LoadScene(std::string_view name);
    // Starts a background load; nullptr, logged, for an unknown scene or while another load runs.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    bool IsLoading() const { return pending != nullptr; }

    Scene* ActiveScene() const { return active.get(); }
    std::string ActiveSceneName() const;
    int ActiveSceneBuildIndex() const;

    // Raised after a scene has come alive and become the active one.
    Event<Scene&> sceneLoaded;

    // Engine side: advances a background load once per frame.
    void Advance();
    // Engine side: destroys the active scene's objects (teardown).
    void UnloadActive();

private:
    bool Activate(const std::string& name);

    Engine& engine;
    std::vector<std::string> buildList;
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::shared_ptr<AsyncOperation> pending;
    std::string pendingName;
    int pendingFrames = 0;
};

}  // namespace rr
