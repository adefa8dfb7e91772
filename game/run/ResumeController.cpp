#include "game/run/ResumeController.h"

#include <string>

#include "game/progress/GameDataController.h"
#include "game/run/CountdownDisplay.h"
#include "game/run/GameController.h"
#include "game/run/PanelSwitch.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace rr {

void ResumeController::Start() {
    if (countdownText != nullptr) {
        countdownText->gameObject().SetActive(false);
    }
    gameDataController = GameDataController::instance;
}

bool ResumeController::MusicOn() const {
    return gameDataController != nullptr && gameDataController->GetMusicStatus();
}

void ResumeController::PauseGame() {
    engine().time.SetTimeScale(0.0f);
    PanelSwitch::Set(resumePanel, true);
    if (pauseButton != nullptr) {
        pauseButton->SetActive(false);
    }
    if (MusicOn()) {
        engine().audio.SetPaused(true);
    }
}

void ResumeController::ResumeGame(bool isReviving) {
    countdownCutOff = false;
    // The pause panel's button passes false, also when it follows a revive cut off by the background.
    countdownRevives = isReviving || revivePending;
    revivePending = false;
    PanelSwitch::Set(resumePanel, false);
    PanelSwitch::Set(countdownPanel, true);
    StartRoutine("Countdown", Countdown(countdownRevives));
}

void ResumeController::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) {
        // The countdown was cut off: the pause panel is the way back, whose button counts down
        // afresh. It is opened here, not left to the run controller, which ignores a return while the
        // player is dead (paused in the second after a death): the run would stay frozen with nothing
        // to press.
        if (countdownCutOff) {
            countdownCutOff = false;
            PanelSwitch::Set(resumePanel, true);
        }
        return;
    }
    if (!IsRoutineRunning("Countdown")) {
        return;
    }
    // The game stays frozen while away.
    StopRoutine("Countdown");
    countdownCutOff = true;
    revivePending = countdownRevives;
    if (countdownText != nullptr) {
        countdownText->gameObject().SetActive(false);
    }
    PanelSwitch::Set(countdownPanel, false);
}

Routine ResumeController::Countdown(bool isReviving) {
    co_await CountdownDisplay::Show(countdownText);
    engine().time.SetTimeScale(1.0f);
    PanelSwitch::Set(countdownPanel, false);
    if (pauseButton != nullptr) {
        pauseButton->SetActive(true);
    }
    if (MusicOn()) {
        engine().audio.SetPaused(false);
    }
    // Comes last, so the clock already runs and the panels are back in their playing state when
    // the revive is completed.
    if (isReviving && gameController != nullptr) {
        gameController->ContinueGame();
    }
}

}  // namespace rr
