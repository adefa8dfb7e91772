/*
 * Turns a design event's number into its name for readable output, such as the log line
 * AnalyticsManager writes for a type without a text. Buttons pass plain ints that are cast to the
 * enumeration, so numbers outside it have to give a usable result too.
 */
#include "game/services/AnalyticsEventType.h"

namespace rr {

std::string AnalyticsEventTypeName(AnalyticsEventType type) {
    // There is no default case, so a compiler that checks enum switches can point out an
    // enumerator added without a name.
    switch (type) {
        case AnalyticsEventType::ShopVisit:
            return "ShopVisit";
        case AnalyticsEventType::MainMenu:
            return "MainMenu";
        case AnalyticsEventType::Settings:
            return "Settings";
        case AnalyticsEventType::WatchVideoForElixir:
            return "WatchVideoForElixir";
        case AnalyticsEventType::CharacterUnlock:
            return "CharacterUnlock";
        case AnalyticsEventType::LanguageChange:
            return "LanguageChange";
        case AnalyticsEventType::Character:
            return "Character";
        case AnalyticsEventType::WatchVideoToRevive:
            return "WatchVideoToRevive";
        case AnalyticsEventType::SkipRevive:
            return "SkipRevive";
        case AnalyticsEventType::SpendElixirToRevive:
            return "SpendElixirToRevive";
        case AnalyticsEventType::Share:
            return "Share";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace rr
