#pragma once
// The in-memory analytics service for tests and for runs without a data folder: it keeps every
// design event it takes, in order, for the test to read back.

#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace rr {

class ScriptedAnalyticsService : public AnalyticsService {
public:
    struct Event {
        std::string text;
        std::optional<double> value;
    };

    void Initialise() override { ++initialiseCalls; }
    bool IsInitialised() const override { return initialiseCalls > 0; }
    bool SendDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt) override;
    std::string_view Name() const override { return "scripted"; }

    const std::vector<Event>& Events() const { return events; }
    // Only the texts, in order.
    std::vector<std::string> Texts() const;
    int InitialiseCalls() const { return initialiseCalls; }
    void Clear() { events.clear(); }

private:
    std::vector<Event> events;
    int initialiseCalls = 0;
};

}  // namespace rr
