/*
 * Sends design events either by type, through a table of texts, or as a text the caller has
 * already filled. The type overload looks its text up and passes it to the string overload, which
 * does the sending and tracing. FormatDesignEvent uses the same table but only returns the filled
 * text, so its caller still has to report it.
 */
#include "game/services/AnalyticsManager.h"

#include <cctype>

#include "platform/engine/Engine.h"

namespace rr {

AnalyticsManager* AnalyticsManager::instance = nullptr;

// A type added to the enumeration needs an entry here; without one ReportDesignEvent drops it and
// FormatDesignEvent returns an empty string.
AnalyticsManager::AnalyticsManager()
    : designEvents{
          {AnalyticsEventType::ShopVisit, "ShopVisit"},
          {AnalyticsEventType::MainMenu, "MainMenu"},
          {AnalyticsEventType::Settings, "Settings"},
          {AnalyticsEventType::WatchVideoForElixir, "WatchVideoForElixir"},
          {AnalyticsEventType::CharacterUnlock, "CharacterUnlock:{0}"},
          {AnalyticsEventType::LanguageChange, "LanguageChange:{0}"},
          {AnalyticsEventType::Character, "{0}:Character:{1}"},
          {AnalyticsEventType::WatchVideoToRevive, "WatchVideoToRevive"},
          {AnalyticsEventType::SkipRevive, "SkipRevive"},
          {AnalyticsEventType::SpendElixirToRevive, "SpendElixirToRevive"},
          {AnalyticsEventType::Share, "Share"},
      } {}

void AnalyticsManager::Awake() {
    instance = this;
}

void AnalyticsManager::Start() {
    engine().Analytics().Initialise();
}

void AnalyticsManager::OnDestroy() {
    // Another instance may have taken the pointer since; only its current holder clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void AnalyticsManager::ReportDesignEvent(AnalyticsEventType type) {
    auto found = designEvents.find(type);
    if (found == designEvents.end()) {
        engine().log.Info("Unkown event " + AnalyticsEventTypeName(type));
        return;
    }
    ReportDesignEvent(found->second);
}

void AnalyticsManager::ReportDesignEvent(const std::string& eventName, std::optional<double> value) {
    // An event is traced only when the service's call returns true, so the trace leaves out those
    // it turned down.
    if (!engine().Analytics().SendDesignEvent(eventName, value)) {
        return;
    }
    if (value) {
        engine().trace.Emit("analytics", {{"text", eventName}, {"value", *value}});
    } else {
        engine().trace.Emit("analytics", {{"text", eventName}});
    }
}

std::string AnalyticsManager::FormatDesignEvent(AnalyticsEventType type,
                                                std::initializer_list<std::string_view> args) const {
    auto found = designEvents.find(type);
    return found != designEvents.end() ? Format(found->second, args) : std::string();
}

// Copies the format in one pass and never rescans inserted arguments, so braces inside an argument
// stay as they are. "{0}:Character:{1}" with "A" and "B" gives "A:Character:B".
std::string AnalyticsManager::Format(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = format.find('}', i + 1);
            std::string_view digits =
                close == std::string_view::npos ? std::string_view() : format.substr(i + 1, close - i - 1);
            // At most three digits keep a valid index at 999 or below. For other contents `index`
            // may wrap, but `numeric` is then false and it goes unused.
            bool numeric = !digits.empty() && digits.size() < 4;
            std::size_t index = 0;
            for (char d : digits) {
                numeric = numeric && std::isdigit(static_cast<unsigned char>(d)) != 0;
                index = index * 10 + static_cast<std::size_t>(d - '0');
            }
            if (numeric && index < args.size()) {
                out += *(args.begin() + index);
                // Moves to the closing brace; the loop's own increment then steps past it.
                i = close;
                continue;
            }
        }
        // A '{' that opens no usable placeholder also lands here and the rest follows character by
        // character, so "{7}" with one argument stays "{7}".
        out += c;
    }
    return out;
}

}  // namespace rr
