/*
 * Offers a gift of elixir once the stored date text differs from today's, and pays it when the
 * shell is tapped. Start makes that comparison, stores today's text and starts the timed entrance
 * of the shell. The tap goes through OpenShell to ShowPanelWithDelay, which credits the balance,
 * so ClaimBonus pays nothing and only closes the panel and refreshes the display.
 */
#include "game/progress/DailyBonus.h"

#include <algorithm>
#include <cstdio>

#include "game/progress/ElixirMath.h"
#include "game/progress/GameDataController.h"
#include "platform/animation/Animator.h"
#include "platform/device/LocalDateTime.h"
#include "platform/engine/Engine.h"

namespace rr {

std::string DailyBonus::FormatDate(const LocalDateTime& day, const std::string& monthAbbreviation) {
    char text[64];
    // 7 March 2025 with "Mar" becomes "07-Mar-25". The text is only compared for equality, never
    // parsed back, and snprintf cuts it to fit the buffer.
    std::snprintf(text, sizeof text, "%02d-%s-%02d", day.day, monthAbbreviation.c_str(), day.year % 100);
    return text;
}

void DailyBonus::Start() {
    gameDataController = GameDataController::instance;
    LocalDateTime today = LocalDateTime::FromTimePoint(engine().device.Now());
    const auto& months = engine().device.AbbreviatedMonthNames();
    // The clamp keeps the index within 0 to 11: month 12 reads entry 11, and a stray 0 reads entry
    // 0.
    currentDate = FormatDate(today, months[static_cast<std::size_t>(std::clamp(today.month, 1, 12) - 1)]);
    PreferencesStore& prefs = engine().prefs;
    // The first-open check counts only while no date is stored. That exit writes nothing, so the
    // next Start asks again.
    if (prefs.HasKey(kDailyBonusKey)) {
        oldDate = prefs.GetString(kDailyBonusKey);
        if (oldDate == currentDate) {
            return;  // already offered today
        }
    } else if (gameDataController == nullptr || gameDataController->GetFirstOpenStatus()) {
        return;  // the very first visit gets the free character instead
    }
    // Written before anything is received: leaving the menu now loses today's gift.
    prefs.SetString(kDailyBonusKey, currentDate);
    StartRoutine("ShowDailyBonusShell", ShowDailyBonusShell());
}

Routine DailyBonus::ShowDailyBonusShell() {
    // Counted from the start, the particles come on at 1.0 s, the shell at 2.5 s, and the
    // particles go off at 3.0 s.
    co_await WaitSeconds{1.0};
    if (particleEffects != nullptr) {
        particleEffects->SetActive(true);
    }
    co_await WaitSeconds{1.5};
    if (dailyBonusShell != nullptr) {
        dailyBonusShell->SetActive(true);
    }
    co_await WaitSeconds{0.5};
    if (particleEffects != nullptr) {
        particleEffects->SetActive(false);
    }
}

void DailyBonus::OpenShell() {
    // A second tap while the shell opens must not pay the gift twice.
    if (IsRoutineRunning("ShowPanelWithDelay")) {
        return;
    }
    if (dailyBonusShellAnimation != nullptr) {
        dailyBonusShellAnimation->SetTrigger("Collect");
    }
    StartRoutine("ShowPanelWithDelay", ShowPanelWithDelay());
}

Routine DailyBonus::ShowPanelWithDelay() {
    co_await WaitSeconds{0.75};
    if (dailyBonusShell != nullptr) {
        // Hidden before the routine ends, because the check in OpenShell holds only while it runs.
        dailyBonusShell->SetActive(false);
    }
    if (dailyBonusPanel != nullptr) {
        dailyBonusPanel->SetActive(true);
    }
    if (gameDataController != nullptr) {
        // The balance is read after the wait, so a change made meanwhile is kept: 25 becomes 35
        // with the default amount.
        std::int32_t balance = ElixirMath::Add(gameDataController->GetElixir(), dailyBonusElixirAmount);
        gameDataController->SetElixir(balance, "daily_bonus");
    }
}

void DailyBonus::ClaimBonus() {
    if (dailyBonusPanel != nullptr) {
        dailyBonusPanel->SetActive(false);
    }
    if (gameDataController != nullptr) {
        gameDataController->AnimateElixirUI();
    }
}

}  // namespace rr
