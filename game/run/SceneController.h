#pragma once
// Performs every scene change: loads the next scene in the background with its activation held
// back and hides the switch behind a full-screen fade. Leaving the splash waits for the load first
// (the splash shows its own bar meanwhile); leaving any other scene covers the screen first.

#include <memory>
#include <string>
#include <variant>

#include "game/run/FadeDirection.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class Image;

class SceneController : public Behaviour {
public:
    static SceneController* instance;

    GameObject* fadeCanvas = nullptr;  // full-screen overlay; its first Image carries the opacity
    float fadeSpeed = 2.0f;
    bool isSceneReady = true;
    std::shared_ptr<AsyncOperation> currentAsyncOperation;

    void LoadSceneByName(const std::string& sceneName);
    void LoadSceneByIndex(int sceneIndex);
    void LoadNextScene();
    void LoadPreviousScene();
    void ReloadScene();
    std::string GetCurrentSceneName() const;
    float GetSceneLoadProgress() const;

    // The "LoadScene" routine itself, for callers that start it directly.
    Routine LoadScene(std::variant<std::string, int> scene);
    Routine Fade(FadeDirection direction);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Begin(std::variant<std::string, int> scene);
    void SetOpacity(float opacity);
};

}  // namespace rr
