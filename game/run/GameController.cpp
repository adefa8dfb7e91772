#include "game/run/GameController.h"

#include <algorithm>

#include "game/characters/GoToShopAlertController.h"
#include "game/characters/ShopController.h"
#include "game/progress/ElixirManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/PanelSwitch.h"
#include "game/run/PlayerMovement.h"
#include "game/run/SceneController.h"
#include "game/run/ScoreManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace rr {

// ---- start ----

void GameController::Start() {
    gameDataController = GameDataController::instance;
    sceneController = SceneController::instance;
    audioSource = gameObject().GetComponent<AudioSource>();
    playerMovement = player != nullptr ? player->GetComponent<PlayerMovement>() : nullptr;
    if (!HasCollaborators()) {
        engine().log.Error(
            "GameController: needs a GameDataController, a SceneController, an AudioSource on its own "
            "object, a ScoreManager and a player with PlayerMovement");
        SetEnabled(false);
        return;
    }
    deathCount = 0;
    currentSceneName = sceneController->GetCurrentSceneName();
    SetBGSound();
    StartRoutine("FadeInMusic", FadeInMusic(false));
    if (currentSceneName == "Game") {
        StartRoutine("ShowHighScore", ShowHighScore());
        GameData& data = gameDataController->gameData;
        ++data.numberOfSessionsPlayed;
        gameDataController->SetNumberOfGamesPlayed(data.numberOfGamesPlayed +
                                                   (data.numberOfGamesPlayed < INT32_MAX ? 1 : 0));
    }
    // A run that opens while the application is away (the splash or the tutorial went on loading)
    // waits frozen for the player's return like one sent away while playing.
    if (engine().ApplicationPaused()) {
        OnApplicationPause(true);
    }
}

bool GameController::HasCollaborators() const {
    return gameDataController != nullptr && sceneController != nullptr && audioSource != nullptr &&
           scoreManager != nullptr && playerMovement != nullptr;
}

// ---- music ----

void GameController::SetBGSound() {
    fastModeStatus = gameDataController->gameData.isFastMode;
    // The tutorial plays turbo music too when turbo is on, although it swims at normal speed.
    if (fastModeStatus && (currentSceneName == "Game" || currentSceneName == "Tutorial")) {
        audioSource->clip = fastModeBGSound;
        StartRoutine("PlayFastModeLoop", PlayFastModeLoop(fastModeBGSound ? fastModeBGSound->length : 0.0f));
    } else {
        audioSource->clip = normalModeBGSound;
    }
}

Routine GameController::PlayFastModeLoop(float delay) {
    co_await WaitSeconds{delay};
    audioSource->clip = fastModeBGSoundLoop;
    audioSource->Play();
}

Routine GameController::FadeInMusic(bool isContinue) {
    co_await NextFrame{};
    audioSource->volume = 0.0f;
    if (isContinue && fastModeStatus) {
        // A revive never resumes the intro: its switch to the loop was stopped at the death.
        audioSource->clip = fastModeBGSoundLoop;
    }
    audioSource->Play();
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress += engine().time.DeltaTime() / kMusicFadeInSeconds;
        audioSource->volume = kMusicVolume * std::min(progress, 1.0f);
        co_await NextFrame{};
    }
}

// ---- best-score banner and ripple ----

Routine GameController::ShowHighScore() {
    co_await WaitSeconds{kHighScoreDelay};
    if (highScoreCanvas == nullptr) {
        co_return;
    }
    if (Camera* camera = Camera::main(engine())) {
        // Placed once: the banner stays there while the view swims on.
        highScoreCanvas->transform().SetPosition(camera->ViewportToWorldPoint(kHighScoreViewportPoint));
    }
    highScoreCanvas->SetActive(true);
}

void GameController::ActivateRipple(const Transform& rippleTransform) {
    if (rippleObj == nullptr) {
        return;
    }
    rippleObj->transform().SetPosition(rippleTransform.position());
    rippleObj->transform().SetRotation(rippleTransform.rotation());
    rippleObj->SetActive(true);
}

// ---- death, continue and game over ----

void GameController::Gameover() {
    if (!HasCollaborators()) {
        return;
    }
    // A revive picks the loop clip itself; the intro's switch must not fire later.
    StopRoutine("PlayFastModeLoop");
    if (currentSceneName == "Tutorial") {
        // Once the player has skipped, the scene change under way is not undone by a reload.
        if (!tutorialAllowsReload || tutorialAllowsReload()) {
            sceneController->ReloadScene();
        }
        return;
    }
    std::int32_t previousDeaths = deathCount;
    ++deathCount;
    if (previousDeaths == 0 && scoreManager->score >= continueScore) {
        StartRoutine("WaitAndShowContinuePanel", WaitAndShowContinuePanel());
        return;
    }
    GameData& data = gameDataController->gameData;
    if (data.tutorialWatched && data.isFirstGame) {
        gameDataController->SetFirstGameStatus(false);
    }
    gameDataController->SubmitNewScore(scoreManager->score);
    // Every pick-up counts, also one whose glint has not reached the counter yet.
    if (elixirManager != nullptr) {
        gameDataController->UpdateAllElixirs(elixirManager->sessionElixir, elixirManager->TotalElixir());
    }
    runCommitted = true;
    StartRoutine("WaitAndLoadGameOverScene", WaitAndLoadGameOverScene());
}

Routine GameController::WaitAndShowContinuePanel() {
    co_await WaitSeconds{delay};
    audioSource->Pause();
    engine().time.SetTimeScale(0.0f);
    OpenPanel(continuePanel);
}

Routine GameController::WaitAndLoadGameOverScene() {
    co_await WaitSeconds{delay};
    sceneController->LoadSceneByName("GameOver");
    // The continue panel sets the global pause when it opens; the game-over scene plays its own sound.
    if (gameDataController->gameData.music) {
        engine().audio.SetPaused(false);
    }
}

void GameController::ContinueGame() {
    if (!HasCollaborators()) {
        return;
    }
    engine().time.SetTimeScale(1.0f);
    playerMovement->FlashPlayer(kReviveFlashSeconds);
    StartRoutine("FadeInMusic", FadeInMusic(true));
}

// ---- panels ----

void GameController::OpenPanel(GameObject* panel) {
    PanelSwitch::Set(panel, true);
}

void GameController::OnEnable() {
    if (goToShopAlertController != nullptr) {
        goToShopAlertController->OnAlertClose.Add(this, &GameController::HandleGoToShopAlertClose);
    }
    if (shopController != nullptr) {
        shopController->OnShopClose.Add(this, &GameController::HandleShopClose);
    }
}

void GameController::OnDisable() {
    if (goToShopAlertController != nullptr) {
        goToShopAlertController->OnAlertClose.Remove(this, &GameController::HandleGoToShopAlertClose);
    }
    if (shopController != nullptr) {
        shopController->OnShopClose.Remove(this, &GameController::HandleShopClose);
    }
}

void GameController::HandleShopClose() {
    OpenPanel(continuePanel);
}

void GameController::HandleGoToShopAlertClose() {
    OpenPanel(continuePanel);
}

void GameController::OnApplicationPause(bool pauseStatus) {
    if (!HasCollaborators() || currentSceneName == "Tutorial") {
        return;
    }
    // Whatever state the run is in: the system may end a game in the background without a word.
    if (pauseStatus) {
        StoreElixirSoFar();
    }
    // Already frozen by a panel, or dead: the panels and the game-over load own the state then.
    if ((pauseStatus && engine().time.TimeScale() == 0.0f) || !player->activeInHierarchy()) {
        return;
    }
    if (pauseStatus) {
        engine().time.SetTimeScale(0.0f);
        if (gameDataController->gameData.music) {
            engine().audio.SetPaused(true);
        }
        return;
    }
    if (engine().time.TimeScale() != 0.0f) {
        return;  // nothing froze the run, so there is nothing to resume from: no pause panel over play
    }
    bool panelOpen = (continuePanel != nullptr && continuePanel->activeInHierarchy()) ||
                     (countdownPanel != nullptr && countdownPanel->activeInHierarchy());
    if (!panelOpen) {
        // The way back into play goes through that panel's countdown, which lifts the audio pause.
        OpenPanel(resumePanel);
    }
}

void GameController::OnApplicationQuit() {
    if (HasCollaborators()) {
        StoreElixirSoFar();
    }
}

void GameController::StoreElixirSoFar() {
    // The tutorial stores nothing; a run that has ended has stored its elixir already.
    if (currentSceneName != "Game" || runCommitted || elixirManager == nullptr) {
        return;
    }
    // Glints still flying count: the elixir is the player's from the pick-up on. The revive paid
    // is taken off too, so the next run starts from what this one has left.
    gameDataController->StoreRunElixirSoFar(elixirManager->TotalElixir());
}

}  // namespace rr
