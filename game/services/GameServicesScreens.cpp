/*
 * Connects the platform's screen requests to the two panels that draw them, and turns timestamps
 * into localised dates. Awake installs a handler that reads the screen pointers at each request,
 * so a request whose screen is null is ignored. FormatDate is static and works without an
 * instance.
 */
#include "game/services/GameServicesScreens.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>

#include "game/localization/LocalizationManager.h"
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
    // The handler captured this object's pointer, so an empty one takes its place before the
    // object goes.
    engine().GameServicesPlatform().SetScreenHandler({});
}

std::string GameServicesScreens::FormatDate(Engine& engine, std::int64_t secondsSince1970) {
    LocalDateTime date = LocalDateTime::FromTimePoint(
        std::chrono::system_clock::time_point(std::chrono::seconds(secondsSince1970)));
    auto month = static_cast<std::size_t>(std::clamp(date.month, 1, 12));
    // The chosen language's month name and order, not the system locale's; the device's names
    // only when no language is loaded.
    std::string monthName = LocalizationManager::TextOf("month_" + std::to_string(month));
    std::string pattern = LocalizationManager::TextOf("date_format");
    // One missing text replaces both, so a device month name never lands in a language's own
    // pattern.
    if (monthName.empty() || pattern.empty()) {
        monthName = engine.device.AbbreviatedMonthNames()[month - 1];
        pattern = "{d} {m} {y}";
    }
    const std::pair<std::string_view, std::string> fields[] = {
        {"{d}", std::to_string(date.day)}, {"{m}", monthName}, {"{y}", std::to_string(date.year)}};
    // Fills the first occurrence of each field and skips one the pattern lacks: 25, "Dec" and 2026
    // turn "{d} {m} {y}" into "25 Dec 2026".
    for (const auto& [field, value] : fields) {
        if (std::size_t at = pattern.find(field); at != std::string::npos) {
            pattern.replace(at, field.size(), value);
        }
    }
    return pattern;
}

}  // namespace rr
