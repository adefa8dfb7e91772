#pragma once
// The push-notification service of the desktop: registering logs the application id it registers
// under (there is no remote service to reach), and a message delivered to it (by a local test service
// or a script) is shown the way a due reminder is. The application id comes from the settings; without
// a valid one the game is not registered and messages are refused.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace rr {

class Log;
class LocalNotifications;
struct Reminder;

class PushNotifications {
public:
    // How a message that arrives while the game is in front is shown.
    enum class ForegroundDisplay { SystemNotification, None };
    using OpenedHandler = std::function<void(const Reminder&)>;

    PushNotifications(Log& log, LocalNotifications& notifications) : log(log), notifications(notifications) {}

    // Set by the application from the settings, before the game registers.
    void Configure(std::string applicationId) { configuredId = std::move(applicationId); }

    // Registers the game; false (logged) without a valid application id.
    bool Start(OpenedHandler onOpened);
    void SetForegroundDisplay(ForegroundDisplay display) { foreground = display; }
    bool Registered() const { return registered; }

    // A message from the service, arriving at `now`; false when the game is not registered.
    bool Deliver(std::string_view title, std::string_view text, std::chrono::system_clock::time_point now);

    // 8-4-4-4-12 lower-case hexadecimal digits with hyphens.
    static bool IsValidApplicationId(std::string_view id);

private:
    Log& log;
    LocalNotifications& notifications;
    std::string configuredId;
    OpenedHandler opened;
    ForegroundDisplay foreground = ForegroundDisplay::SystemNotification;
    bool registered = false;
};

}  // namespace rr
