/*
 * Keeps a small registration state and passes incoming messages on as reminders. Configure has to
 * set the id before Start, which checks its form and registers; until then Deliver refuses
 * messages.
 */
#include "platform/services/PushNotifications.h"

#include "platform/engine/Log.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Reminder.h"

namespace rr {

bool PushNotifications::IsValidApplicationId(std::string_view id) {
    constexpr std::string_view shape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    if (id.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < id.size(); ++i) {
        char c = id[i];
        // The shape decides by position: a hyphen where it has one, a digit or a to f elsewhere.
        // Capital letters therefore fail.
        bool fits = shape[i] == '-' ? c == '-' : (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!fits) {
            return false;
        }
    }
    return true;
}

// A refused id returns before anything is stored, so the handler and the registered flag stay as
// they were.
bool PushNotifications::Start(OpenedHandler onOpened) {
    if (!IsValidApplicationId(configuredId)) {
        log.Warning(configuredId.empty() ? "Push: no application id in the settings; not registered"
                                         : "Push: the application id in the settings is not of the form "
                                           "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx; not registered");
        return false;
    }
    opened = std::move(onOpened);
    registered = true;
    log.Info("Push: registered as application " + configuredId);
    return true;
}

bool PushNotifications::Deliver(std::string_view title, std::string_view text,
                                std::chrono::system_clock::time_point now) {
    if (!registered) {
        log.Warning("Push: a message arrived before the game registered; dropped");
        return false;
    }
    // Still true: the message was accepted, it is just not displayed.
    if (foreground == ForegroundDisplay::None) {
        return true;
    }
    notifications.Present({"push", std::string(title), std::string(text), now});
    return true;
}

}  // namespace rr
