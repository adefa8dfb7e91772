/*
 * Writes the label once at start, then leaves a routine to switch the object off after the length
 * of the animator's current state.
 */
#include "game/progress/HighScoreGameText.h"

#include <string>

#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace rr {

void HighScoreGameText::Start() {
    std::int32_t best =
        GameDataController::instance != nullptr ? GameDataController::instance->GetHighScore() : 0;
    if (highScoreText != nullptr) {
        // Without a data controller best is 0 and takes the "allbest" text; a best of 42 gives the
        // "hscore" text with 42 on the line below.
        highScoreText->text = best <= 0 ? LocalizationManager::TextOf("allbest")
                                        : LocalizationManager::TextOf("hscore") + "\n" + std::to_string(best);
    }
    StartRoutine("DelayedDisable", DelayedDisable());
}

Routine HighScoreGameText::DelayedDisable() {
    // One frame first, so the animator has entered its state and knows its length.
    co_await NextFrame{};
    // Without an animator the wait is zero seconds.
    float length = bannerAnimation != nullptr ? bannerAnimation->GetCurrentStateLength() : 0.0f;
    co_await WaitSeconds{length};
    gameObject().SetActive(false);
}

}  // namespace rr
