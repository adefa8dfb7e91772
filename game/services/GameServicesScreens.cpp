/*
 * Registers a handler through which the platform opens the game's own screens, and formats dates
 * for them. The object survives scene loads, so the handler stays in place until OnDestroy removes
 * it. A request for a screen whose pointer is null does nothing.
 */
#include "game/services/GameServicesScreens.h"

#include <chrono>

#include "game/services/AchievementsScreen.h"
#include "game/services/LeaderboardScreen.h"
#include "platform/device/LocalDateTime.h"
#include "platform/engine/Engine.h"

namespace rr {

void GameServicesScreens::Awake() {
    engine().KeepAcrossSceneLoads(gameObject());
    engine().GameServicesPlatform().SetScreenHandler([this](GameServicesScreen screen) {
        if (screen == GameServicesScreen::Achievements && achievementsScreen != nullptr) {
            achievementsScreen->Open();
        } else if (screen == GameServicesScreen::Leaderboard && leaderboardScreen != nullptr) {
            leaderboardScreen->Open();
        }
    });
}

void GameServicesScreens::OnDestroy() {
    // The handler captures `this`, so it must not outlive the object.
    engine().GameServicesPlatform().SetScreenHandler({});
}

std::string GameServicesScreens::FormatDate(Engine& engine, std::int64_t secondsSince1970) {
    LocalDateTime date = LocalDateTime::FromTimePoint(
        std::chrono::system_clock::time_point(std::chrono::seconds(secondsSince1970)));
    const auto& months = engine.device.AbbreviatedMonthNames();
    // Months count from 1 and the name table from 0: December, 12, reads index 11.
    return std::to_string(date.day) + " " + months[static_cast<std::size_t>(date.month - 1)] + " " +
           std::to_string(date.year);
}

}  // namespace rr
