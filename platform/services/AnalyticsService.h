#pragma once
// The analytics service as the game sees it: initialise it, then send design events, each a text
// whose parts are separated by ':' and, optionally, a number. Sending is fire-and-forget: the game
// never sees the service's own failures. An event sent before Initialise is not recorded.

#include <optional>
#include <string_view>

namespace rr {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // A second call changes nothing, so every scene's analytics object may ask for it.
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    // False when the event was not taken (not initialised, or an empty text).
    virtual bool SendDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt) = 0;

    virtual std::string_view Name() const = 0;
};

}  // namespace rr
