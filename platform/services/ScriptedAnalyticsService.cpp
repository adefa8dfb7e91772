/*
 * Records design events in memory, refusing those with an empty id or sent before Initialise.
 */
#include "platform/services/ScriptedAnalyticsService.h"

namespace rr {

bool ScriptedAnalyticsService::SendDesignEvent(std::string_view eventId, std::optional<double> value) {
    if (!IsInitialised() || eventId.empty()) {
        return false;
    }
    events.push_back({std::string(eventId), value});
    return true;
}

// Returns copies, so the result outlives a later Clear.
std::vector<std::string> ScriptedAnalyticsService::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(events.size());
    for (const Event& event : events) {
        texts.push_back(event.text);
    }
    return texts;
}

}  // namespace rr
