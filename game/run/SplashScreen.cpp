/*
 * Runs start-up as one routine that looks at the shared services once a frame. Start fetches the
 * three services and launches the routine only if all of them exist, so the routine uses them
 * without null checks. Its stages run strictly in order, consent, packages, scene change, and
 * share one bar. A package failure ends the routine before any scene is requested.
 */
#include "game/run/SplashScreen.h"

#include <algorithm>

#include "game/characters/AssetManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/SceneController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Slider.h"

namespace rr {

void SplashScreen::Start() {
    sceneController = SceneController::instance;
    assetManager = AssetManager::instance;
    gameDataController = GameDataController::instance;
    if (sceneController == nullptr || assetManager == nullptr || gameDataController == nullptr) {
        engine().log.Error("SplashScreen: the service objects are missing");
        return;
    }
    StartRoutine("LoadMainMenu", LoadMainMenu());
}

void SplashScreen::SetBar(float value) {
    if (slider != nullptr) {
        slider->SetValue(value);
    }
}

void SplashScreen::ShowLoadFailure() {
    if (slider != nullptr) {
        slider->gameObject().SetActive(false);
    }
    if (loadingLabel != nullptr) {
        loadingLabel->SetActive(false);
    }
    if (loadFailedNotice != nullptr) {
        loadFailedNotice->SetActive(true);
    }
}

Routine SplashScreen::LoadMainMenu() {
    SetBar(0.05f);
    // Waits for the player's answer to the consent question, a yes or a no.
    bool answered = gameDataController->IsAdConsentAnswered();
    co_await NextFrame{};
    while (!answered) {
        answered = gameDataController->IsAdConsentAnswered();
        co_await NextFrame{};
    }
    assetManager->LoadAssets();
    float progress = 0.0f;
    while (assetManager->isLoading) {
        if (assetManager->loadFailed) {
            ShowLoadFailure();
            co_return;
        }
        // Packages fill the bar up to 0.9: a loadProgress of 0.5 gives 0.45. The floor keeps the
        // bar from slipping below its opening 0.05.
        progress = assetManager->loadProgress * 0.9f;
        SetBar(std::max(progress, 0.05f));
        co_await NextFrame{};
    }
    // A development run may ask for another scene than the menu once the packages are in.
    const std::string& wanted = engine().Config().sceneAfterSplash;
    if (!wanted.empty()) {
        sceneController->LoadSceneByName(wanted);
    } else {
        sceneController->LoadNextScene();
    }
    while (progress < 1.0f) {
        // The scene load supplies the last tenth, so half loaded gives 0.95, and the loop ends
        // once the load reports 1.
        progress = sceneController->GetSceneLoadProgress() / 10.0f + 0.9f;
        SetBar(progress);
        co_await NextFrame{};
    }
    SetBar(1.0f);
}

}  // namespace rr
