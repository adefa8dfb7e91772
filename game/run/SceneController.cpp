/*
 * Carries out scene changes as a routine that outlives the scenes it swaps. The public Load
 * methods feed a name or a build index to Begin, which starts LoadScene unless one is running.
 * LoadScene resolves the target, loads it with activation held, fades out, activates it and hands
 * over to a separate fade-in. isSceneReady goes false when a change starts and true again when the
 * fade-in ends or the load cannot be started.
 */
#include "game/run/SceneController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace rr {

SceneController* SceneController::instance = nullptr;

void SceneController::Awake() {
    instance = this;
    // This object runs the LoadScene routine, and the canvas covers the switch, so both have to
    // survive the unloading of the old scene.
    engine().KeepAcrossSceneLoads(gameObject());
    if (fadeCanvas != nullptr) {
        engine().KeepAcrossSceneLoads(*fadeCanvas);
    }
}

void SceneController::OnDestroy() {
    // A newer controller may have taken over the pointer; destroying an older one must not clear
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

void SceneController::LoadSceneByName(const std::string& sceneName) {
    Begin(sceneName);
}

void SceneController::LoadSceneByIndex(int sceneIndex) {
    Begin(sceneIndex);
}

void SceneController::LoadNextScene() {
    LoadSceneByIndex(engine().scenes.ActiveSceneBuildIndex() + 1);
}

void SceneController::LoadPreviousScene() {
    LoadSceneByIndex(engine().scenes.ActiveSceneBuildIndex() - 1);
}

void SceneController::ReloadScene() {
    LoadSceneByIndex(engine().scenes.ActiveSceneBuildIndex());
}

std::string SceneController::GetCurrentSceneName() const {
    return engine().scenes.ActiveSceneName();
}

// Reads 1 when there is no operation, which is also the case after a load that could not be
// started, so a caller polling for completion does not wait for ever.
float SceneController::GetSceneLoadProgress() const {
    return currentAsyncOperation ? currentAsyncOperation->progress : 1.0f;
}

void SceneController::Begin(std::variant<std::string, int> scene) {
    // One change at a time: a second request while one runs would load two scenes over each other.
    if (IsRoutineRunning("LoadScene")) {
        std::string what = std::holds_alternative<std::string>(scene)
                               ? std::get<std::string>(scene)
                               : "#" + std::to_string(std::get<int>(scene));
        engine().log.Warning("SceneController: change to " + what + " ignored, another change is under way");
        return;
    }
    StartRoutine("LoadScene", LoadScene(std::move(scene)));
}

void SceneController::SetOpacity(float opacity) {
    if (fadeCanvas == nullptr) {
        return;
    }
    if (Image* overlay = fadeCanvas->GetComponentInChildren<Image>(true)) {
        overlay->color.a = opacity;
    }
}

Routine SceneController::LoadScene(std::variant<std::string, int> scene) {
    isSceneReady = false;
    std::string name =
        std::holds_alternative<std::string>(scene) ? std::get<std::string>(scene) : std::string();
    // An index is turned into a name through the build list. One outside the list leaves the name
    // empty and ends in the error branch below: with 4 scenes, LoadNextScene from index 3 asks for
    // 4, and nothing is loaded.
    if (!std::holds_alternative<std::string>(scene)) {
        int index = std::get<int>(scene);
        const auto& list = engine().scenes.BuildList();
        if (index >= 0 && index < static_cast<int>(list.size())) {
            name = list[static_cast<std::size_t>(index)];
        }
    }
    currentAsyncOperation = name.empty() ? nullptr : engine().scenes.LoadSceneAsync(name);
    if (!currentAsyncOperation) {
        engine().log.Error("SceneController: cannot load scene " +
                           (name.empty() ? "#" + std::to_string(std::get<int>(scene)) : name));
        // The current scene stays, so it counts as ready again.
        isSceneReady = true;
        co_return;
    }
    // Without this the new scene could take over before the fade has covered the old one.
    currentAsyncOperation->allowSceneActivation = false;
    bool fromSplash = engine().scenes.ActiveSceneName() == "Splash";
    if (!fromSplash) {
        co_await Fade(FadeDirection::Out);
    }
    // Waits for 0.9 and not 1, because the rest of the load is the activation that is still held
    // back.
    while (currentAsyncOperation->progress < 0.9f) {
        co_await NextFrame{};
    }
    if (fromSplash) {
        co_await Fade(FadeDirection::Out);
    }
    currentAsyncOperation->allowSceneActivation = true;
    while (!currentAsyncOperation->isDone) {
        co_await NextFrame{};
    }
    // Started as its own routine, so LoadScene ends here while isSceneReady stays false until the
    // fade-in is through.
    StartRoutine("Fade", Fade(FadeDirection::In));
}

Routine SceneController::Fade(FadeDirection direction) {
    float start = direction == FadeDirection::Out ? 0.0f : 1.0f;
    float end = 1.0f - start;
    // Set before the canvas is switched on, so the overlay does not appear with an opacity left
    // from earlier.
    SetOpacity(start);
    if (direction == FadeDirection::Out && fadeCanvas != nullptr) {
        fadeCanvas->SetActive(true);
    }
    float progress = 0.0f;
    while (progress < 1.0f) {
        // Advances by a fixed amount per frame, whatever the frame took: a fixed step of 0.02 at
        // speed 2 adds 0.04, about 25 frames for a fade. The last step may pass 1, hence the clamp
        // below.
        progress += engine().time.FixedDeltaTime() * fadeSpeed;
        SetOpacity(start + (end - start) * std::min(progress, 1.0f));
        co_await NextFrame{};
    }
    // After a fade-out the canvas stays active and opaque to hide the switch; the fade-in is what
    // removes it.
    if (direction == FadeDirection::In) {
        if (fadeCanvas != nullptr) {
            fadeCanvas->SetActive(false);
        }
        isSceneReady = true;
    }
}

}  // namespace rr
