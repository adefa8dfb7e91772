/*
 * Turns ad event codes and error details into readable text.
 */
#include "platform/services/AdMediation.h"

namespace rr {

std::string AdEventName(AdEvent event) {
    switch (event) {
        case AdEvent::AdError:
            return "AdError";
        case AdEvent::AdOpened:
            return "AdOpened";
        case AdEvent::AdClosed:
            return "AdClosed";
        case AdEvent::AdReward:
            return "AdReward";
    }
    // Reached by a value that matches no enumerator: 7 gives "AdEvent(7)".
    return "AdEvent(" + std::to_string(static_cast<int>(event)) + ")";
}

std::string AdErrorInfo::ToString() const {
    // Code 0 with a message still reads as an error: "error 0: text".
    if (code == 0 && message.empty()) {
        return "no error";
    }
    return "error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
}

}  // namespace rr
