#pragma once
// The one caller of the analytics service. It owns the table of event texts; a caller that needs a
// filled text (a character's name, a language) takes the format from `designEvents`, fills it with
// Format and sends the result. Events go out at once, one call each; nothing is queued or counted.
// Lives only in the scene that holds it.

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/AnalyticsEventType.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class AnalyticsManager : public Behaviour {
public:
    static AnalyticsManager* instance;

    std::map<AnalyticsEventType, std::string> designEvents;

    AnalyticsManager();

    // Sends the type's text as it stands (placeholders unfilled); a type outside the table is logged
    // and dropped.
    void ReportDesignEvent(AnalyticsEventType type);
    void ReportDesignEvent(const std::string& eventName, std::optional<double> value = std::nullopt);

    // The table's format text filled with `args` ({0}, {1}, …; "{{" and "}}" stand for braces).
    std::string FormatDesignEvent(AnalyticsEventType type,
                                  std::initializer_list<std::string_view> args) const;
    // Composite formatting: a placeholder without an argument is left as written.
    static std::string Format(std::string_view format, std::initializer_list<std::string_view> args);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace rr
