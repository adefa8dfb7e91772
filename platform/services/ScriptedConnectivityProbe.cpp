/*
 * Answers connectivity requests from a scripted flag, read at the poll and not at the request.
 */
#include "platform/services/ScriptedConnectivityProbe.h"

namespace rr {

bool ScriptedConnectivityProbe::Command(std::string_view answer) {
    if (!IsAnswer(answer)) {
        return false;
    }
    online = answer == "yes";
    return true;
}

std::optional<bool> ScriptedConnectivityProbe::TakeAnswer() {
    if (!pending) {
        return std::nullopt;
    }
    pending = false;
    // Several requests before one poll count once.
    ++requests;
    return online;
}

}  // namespace rr
