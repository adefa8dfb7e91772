/*
 * Shows a reminder as a desktop notification through libnotify, connecting at the first Show and
 * disconnecting in the destructor if that connection was made.
 */
#include "platform/services/DesktopNotificationPresenter.h"

#include <libnotify/notify.h>

#include <utility>

#include "platform/services/Reminder.h"

namespace rr {

DesktopNotificationPresenter::DesktopNotificationPresenter(std::string applicationName, std::string icon)
    : applicationName(std::move(applicationName)), icon(std::move(icon)) {}

DesktopNotificationPresenter::~DesktopNotificationPresenter() {
    if (initialised) {
        notify_uninit();
    }
}

std::string DesktopNotificationPresenter::BodyMarkup(const std::string& text) {
    // The result is a new GLib string, so it is copied and then released with g_free, which
    // accepts null. "Q&A" becomes "Q&amp;A".
    gchar* escaped = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
    std::string body = escaped != nullptr ? escaped : "";
    g_free(escaped);
    return body;
}

bool DesktopNotificationPresenter::Show(const Reminder& reminder, std::string& why) {
    // Connected on first use, so a game that never shows one never touches the session bus.
    if (!initialised) {
        // A failed start leaves the flag false, so the next Show tries again and the destructor
        // has nothing to undo.
        initialised = notify_init(applicationName.c_str()) != FALSE;
        if (!initialised) {
            why = "the notification library could not start";
            return false;
        }
    }
    const std::string body = BodyMarkup(reminder.text);
    NotifyNotification* notification =
        notify_notification_new(reminder.title.c_str(), body.c_str(), icon.empty() ? nullptr : icon.c_str());
    GError* error = nullptr;
    bool shown = notify_notification_show(notification, &error) != FALSE;
    if (!shown) {
        // The message belongs to the GError, so it is copied into `why` before the error is freed
        // below.
        why = error != nullptr ? error->message : "no notification service answered";
    }
    if (error != nullptr) {
        g_error_free(error);
    }
    // Drops this function's own reference, on success and failure alike.
    g_object_unref(G_OBJECT(notification));
    return shown;
}

}  // namespace rr
