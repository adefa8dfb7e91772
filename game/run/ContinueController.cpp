#include "game/run/ContinueController.h"

#include <algorithm>

#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/progress/ElixirManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/run/PanelSwitch.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ResumeController.h"
#include "game/services/AdManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

void ContinueController::OnEnable() {
    adManager = AdManager::instance;
    if (adManager != nullptr) {
        adManager->OnRewardedVideoFinished.Add(this, &ContinueController::HandleRewardedVideoFinished);
        adManager->OnRewardedVideoShown.Add(this, &ContinueController::HandleRewardedVideoShown);
        adManager->OnRewardedVideoClosed.Add(this, &ContinueController::HandleRewardedVideoClosed);
    }
    videoRequested = false;
    videoOpen = false;
    UpdateVideoButton();
    gameDataController = GameDataController::instance;
    if (gameDataController != nullptr && gameDataController->GetMusicStatus()) {
        engine().audio.SetPaused(true);
    }
    if (adContinueBgImageAnim != nullptr) {
        adContinueBgImageAnim->SetEnabled(false);
    }
    if (elixirContinueText != nullptr) {
        std::string word = LocalizationManager::instance != nullptr
                               ? LocalizationManager::instance->GetLocalizedText("elixirLower")
                               : std::string("elixir");
        // The price on the button is the usual one whatever this panel charges.
        elixirContinueText->text = "10 \n" + TextCase::UpperFirst(word);
    }
    if (pauseButton != nullptr) {
        pauseButton->SetActive(false);
    }
    awaySince = -1.0;
    StartRoutine("Countdown", Countdown());
    if (!shownBefore) {
        shownBefore = true;
        StartRoutine("StartAdContinueBgImageAnim", StartAdContinueBgImageAnim());
    }
}

void ContinueController::OnDisable() {
    if (adManager != nullptr) {
        adManager->OnRewardedVideoFinished.Remove(this, &ContinueController::HandleRewardedVideoFinished);
        adManager->OnRewardedVideoShown.Remove(this, &ContinueController::HandleRewardedVideoShown);
        adManager->OnRewardedVideoClosed.Remove(this, &ContinueController::HandleRewardedVideoClosed);
    }
}

void ContinueController::Update() {
    UpdateVideoButton();
}

void ContinueController::UpdateVideoButton() {
    if (videoButton != nullptr) {
        // A video loads or goes while the offer is open, so the button follows it frame by frame.
        // The service has none ready while one is on screen.
        videoButton->interactable = !revived && adManager != nullptr && adManager->RewardedVideoReady();
    }
}

void ContinueController::OnApplicationPause(bool pauseStatus) {
    NoteAway(pauseStatus);
}

void ContinueController::NoteAway(bool away) {
    double now = engine().time.RealTime();
    if (away && awaySince < 0.0) {
        awaySince = now;
    } else if (!away && awaySince >= 0.0) {
        countdownStart += now - awaySince;
        awaySince = -1.0;
    }
}

double ContinueController::CountdownElapsed() const {
    double now = awaySince >= 0.0 ? awaySince : engine().time.RealTime();
    return now - countdownStart;
}

Routine ContinueController::Countdown() {
    countdownStart = engine().time.RealTime();
    float progress = 0.0f;
    if (countdownBar != nullptr) {
        countdownBar->fillAmount = 0.0f;
    }
    while (true) {
        if (progress > 1.0f) {
            Cancel();
            co_return;
        }
        // The notifications reach the panel only from its first frame on; the engine's flag covers
        // a panel opened in the background (the death delay ran out there) or just before it.
        NoteAway(engine().ApplicationPaused());
        progress = static_cast<float>(CountdownElapsed() / countdownTime);
        if (countdownBar != nullptr) {
            countdownBar->fillAmount = std::min(progress, 1.0f);
        }
        co_await NextFrame{};
    }
}

Routine ContinueController::StartAdContinueBgImageAnim() {
    co_await WaitRealSeconds{0.5};
    if (adContinueBgImageAnim != nullptr) {
        adContinueBgImageAnim->SetEnabled(true);
    }
}

void ContinueController::HandleElixirContinue() {
    // Once revived, a second press (or one in the same frame as the video's end) pays nothing.
    if (elixirManager == nullptr || revived) {
        return;
    }
    // Pick-ups whose glint is still flying count: they are the player's already.
    if (elixirManager->TotalElixir() < revivalElixir) {
        // Nothing is paid. Without the alert in the scene the offer simply stays open.
        if (goToShopAlertPanel != nullptr) {
            PanelSwitch::Set(goToShopAlertPanel, true);
            Close();
        }
        return;
    }
    elixirManager->ReduceRevivalElixir(revivalElixir);
    ResumeGame();
}

void ContinueController::HandleAdContinue() {
    if (revived || adManager == nullptr || !gameObject().activeInHierarchy()) {
        return;
    }
    // No video ready: nothing is shown and the countdown goes on.
    if (!adManager->RewardedVideoReady()) {
        return;
    }
    videoRequested = true;
    adManager->ShowRewardedVideo();
    UpdateVideoButton();
}

void ContinueController::HandleRewardedVideoShown() {
    if (!videoRequested || revived) {
        return;
    }
    // The player is watching: the offer waits for the video, however long it runs.
    videoOpen = true;
    StopRoutine("Countdown");
}

void ContinueController::HandleRewardedVideoFinished() {
    if (!videoOpen || revived) {
        return;
    }
    ResumeGame();
}

void ContinueController::HandleRewardedVideoClosed() {
    if (!videoOpen || revived) {
        return;
    }
    // Closed before its end: no revive, and the countdown stays stopped. The player has just been
    // watching, so the offer waits for their next choice; every button stays there to press.
    videoOpen = false;
    videoRequested = false;
    UpdateVideoButton();
}

void ContinueController::ResumeGame() {
    if (revived) {
        return;
    }
    revived = true;
    if (playerMovement != nullptr) {
        playerMovement->Reset();
    }
    if (resumeController != nullptr) {
        resumeController->ResumeGame(true);
    }
    Close();
}

void ContinueController::Cancel() {
    if (gameController != nullptr) {
        gameController->Gameover();
    }
    Close();
    engine().time.SetTimeScale(1.0f);
}

void ContinueController::Close() {
    PanelSwitch::Set(&gameObject(), false);
}

}  // namespace rr
