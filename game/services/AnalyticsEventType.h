#pragma once
// The design events the game reports. The numbers are what buttons carry as their argument, so
// they never change.

#include <cstdint>
#include <string>

namespace rr {

enum class AnalyticsEventType : std::int32_t {
    ShopVisit = 0,
    MainMenu = 1,
    Settings = 2,
    WatchVideoForElixir = 3,
    CharacterUnlock = 4,
    LanguageChange = 5,
    Character = 6,
    WatchVideoToRevive = 7,
    SkipRevive = 8,
    SpendElixirToRevive = 9,
    Share = 10,
};

// "ShopVisit" and so on; a number outside the enumeration reads as that number ("11").
std::string AnalyticsEventTypeName(AnalyticsEventType type);

}  // namespace rr
