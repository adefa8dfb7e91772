#pragma once
// Desktop notifications through the session's notification service (libnotify over D-Bus). Without
// a session bus or a service that answers, Show says so and shows nothing; the game goes on.
// Implements: title, text, the game's icon. Not: actions, or noticing that one was clicked.

#include <string>

#include "platform/services/NotificationPresenter.h"

namespace rr {

class DesktopNotificationPresenter : public NotificationPresenter {
public:
    // `icon`: an icon name of the desktop's theme or a file path; empty for none.
    explicit DesktopNotificationPresenter(std::string applicationName, std::string icon);
    ~DesktopNotificationPresenter() override;
    DesktopNotificationPresenter(const DesktopNotificationPresenter&) = delete;
    DesktopNotificationPresenter& operator=(const DesktopNotificationPresenter&) = delete;

    bool Show(const Reminder& reminder, std::string& why) override;
    std::string_view Name() const override { return "desktop"; }

    // The text as the notification's body: services read the body as markup, so the game's text
    // (a translation, a player's name) is escaped to show as it is written.
    static std::string BodyMarkup(const std::string& text);

private:
    std::string applicationName;
    std::string icon;
    bool initialised = false;
};

}  // namespace rr
