/*
 * Decides at each Awake whether to ask for a rating, and moves the threshold on by the player's
 * answer. Awake copies the session count, then compares it with the static threshold, which
 * outlives this object. On a match in the GameOver scene a routine opens the panel, and either
 * button closes it again.
 */
#include "game/services/RatenReview.h"

#include "game/progress/GameDataController.h"
#include "game/run/SceneController.h"
#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/services/LinkSettings.h"

namespace rr {

std::int32_t RatenReview::rateThreshold = RatenReview::kFirstThreshold;

void RatenReview::Awake() {
    screenUtility = ScreenUtility::instance;
    sceneController = SceneController::instance;
    gameDataController = GameDataController::instance;
    androidRateUrl =
        LinkSettings::Load(engine().device.ReadOnlyDataFolder() / "settings.json", engine().log).storePage;
    if (ratePanel != nullptr) {
        ratePanel->SetActive(false);
    }
    // Must be set before the check below, which reads this copy; without a data controller it is
    // 0, under the first threshold.
    numberOfSessionsPlayed =
        gameDataController != nullptr ? gameDataController->GetNumberOfSessionsPlayed() : 0;
    CheckRateThreshold();
}

void RatenReview::CheckRateThreshold() {
    // The count must equal the threshold: "later" at game 5 makes it 10, rating makes it 55, and
    // the games between show nothing.
    if (ratePanel == nullptr || numberOfSessionsPlayed != rateThreshold) {
        return;
    }
    if (engine().scenes.ActiveSceneName() == "GameOver") {
        StartRoutine("ShowAfterCelebration", ShowAfterCelebration());
    }
}

Routine RatenReview::ShowAfterCelebration() {
    // By the end of this frame the game-over screen has started its celebration, if it has one.
    co_await EndOfFrame{};
    if (celebration != nullptr && celebration->activeInHierarchy()) {
        co_await WaitUntil{[this] { return !celebration->activeInHierarchy(); }};
    }
    // CheckRateThreshold starts this routine only with a panel set, so no null test is repeated
    // here.
    ratePanel->SetActive(true);
    engine().trace.Emit("rate_prompt", {{"games", numberOfSessionsPlayed}});
}

void RatenReview::RateButtonClicked() {
    if (androidRateUrl.empty()) {
        engine().log.Warning("rating: no store page is set; nothing to open");
    } else {
        engine().Links().OpenAddress(androidRateUrl);
    }
    // The threshold moves and the panel closes even when there was no address to open.
    rateThreshold += kRatedGames;
    if (ratePanel != nullptr) {
        ratePanel->SetActive(false);
    }
}

void RatenReview::LaterButtonClicked() {
    rateThreshold += kLaterGames;
    if (ratePanel != nullptr) {
        ratePanel->SetActive(false);
    }
}

void RatenReview::ShowNativeReviewRequest() {
    // The desktop has no review dialog of its own, as some phones have none: only the threshold moves.
    engine().log.Info("rating: no in-app review dialog on this platform");
    rateThreshold += kRatedGames;
}

}  // namespace rr
