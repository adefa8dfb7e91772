/*
 * Takes each new score through SetScore and turns it into an event, a new-best marker and a
 * pop-up. Awake reads the stored best score and reports it to the leaderboard, and Start resets
 * the run's values. The best score read then is what later scores are compared with.
 * highScoreState moves from NotShown to Show on the score that beats it and to Shown on the next
 * positive one, while showHighScore stretches the pop-up's highlight by one in-place update.
 */
#include "game/run/ScoreManager.h"

#include <cmath>
#include <string>

#include "game/progress/GameDataController.h"
#include "game/progress/PopupTextManager.h"
#include "game/run/GameController.h"
#include "game/services/SocialPlatformsManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace rr {

Event<std::int32_t> ScoreManager::OnScoreChange;

namespace {
constexpr float kPopupBelowPlayer = 0.1f;
constexpr float kPopupMinTravel = 1.0f;
}  // namespace

void ScoreManager::Awake() {
    gameDataController = GameDataController::instance;
    if (gameDataController == nullptr) {
        engine().log.Error("ScoreManager: no GameDataController in the scene");
        return;
    }
    highscore = gameDataController->GetHighScore();
    isFirstGame = gameDataController->GetFirstGameStatus();
    ReportHighScore();
}

// Sends the best score that Awake has just read, so highscore must be filled in first; the
// platform's answer is ignored.
void ScoreManager::ReportHighScore() {
    // One board for both modes: the best of the mode that is on.
    if (SocialPlatformsManager::instance == nullptr) {
        return;
    }
    const std::string& board = SocialPlatformsManager::instance->gameServicesIds.leaderboard_highscore;
    engine().trace.Emit("leaderboard", {{"id", board}, {"score", highscore}});
    engine().GameServicesPlatform().ReportScore(highscore, board, [](bool) {});
}

void ScoreManager::Start() {
    prevYPos = 0.0f;
    score = 0;
    currentSceneName = engine().scenes.ActiveSceneName();
}

void ScoreManager::SetScore(std::int32_t value) {
    score = value;
    if (engine().trace.IsOpen()) {
        engine().trace.Emit("score", {{"value", value}});
    }
    // A reset to zero is stored and traced, but raises no event and moves no pop-up.
    if (value <= 0) {
        return;
    }
    bool inGame = currentSceneName == "Game";
    if (inGame) {
        OnScoreChange.Raise(score);
        // With a best of 10, a score of 11 sets Show and the following 12 sets Shown, so the
        // marker fires once a run. In a first game it does not fire at all.
        if (!isFirstGame && score > highscore && highScoreState == HighScoreState::NotShown) {
            MarkNewBest();
        } else if (highScoreState == HighScoreState::Show) {
            highScoreState = HighScoreState::Shown;
        }
    }
    if (playerRB == nullptr) {
        return;
    }
    glm::vec3 body = playerRB->position();
    float y = body.y - kPopupBelowPlayer;
    // Compares heights with the last placed pop-up: with prevYPos at 5, a body at 5.6 gives y =
    // 5.5, only 0.5 away, so the pop-up stays where it is.
    if (std::fabs(y - prevYPos) < kPopupMinTravel) {
        // Still beside the last pop-up: its text changes in place.
        isHighScore = (highScoreState == HighScoreState::Show || showHighScore) && inGame;
        if (popupTextManager != nullptr) {
            popupTextManager->SetText(std::to_string(score), isHighScore, false);
        }
        // The carried-over highlight is used up by this one update; the next in-place score
        // appears plain.
        showHighScore = false;
        return;
    }
    prevYPos = y;
    if (popupCanvas != nullptr) {
        popupCanvas->transform().SetPosition({body.x, y, 0.0f});
    }
    isHighScore = highScoreState == HighScoreState::Show && inGame;
    if (popupTextManager != nullptr) {
        popupTextManager->SetText(std::to_string(score), isHighScore, true);
    }
    if (inGame) {
        // Placing a pop-up for the record score arms the highlight for the next in-place update;
        // placing one after that drops it.
        if (highScoreState == HighScoreState::Shown) {
            showHighScore = false;
        } else if (highScoreState == HighScoreState::Show) {
            showHighScore = true;
        }
    }
    if (gameController != nullptr) {
        gameController->ActivateRipple(playerRB->transform());
    }
}

// Sets the state before SetScore fills the pop-up, so the same score is already highlighted there.
void ScoreManager::MarkNewBest() {
    highScoreState = HighScoreState::Show;
    if (highScoreAnimationParent != nullptr && !highScoreAnimationParent->activeSelf()) {
        highScoreAnimationParent->SetActive(true);
    }
    if (floatingHighScore != nullptr) {
        // Puts the label halfway across the view and 80% of the way up. Without a main camera it
        // keeps its position but is still shown.
        if (Camera* camera = Camera::main(engine())) {
            floatingHighScore->transform().SetPosition(
                camera->ViewportToWorldPoint({0.5f, 0.8f, camera->nearClipPlane}));
        }
        floatingHighScore->SetActive(true);
    }
}

}  // namespace rr
