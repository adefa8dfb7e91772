#pragma once
// The device's local notifications: reminders scheduled for later, kept in the data folder so they
// outlive the game. One that falls due while the game runs is handed to the presenter (the desktop's
// notifications); one that fell due while the game was closed is set aside when the store opens, for
// the game to show once in its own interface. Messages that arrive from elsewhere (push) are shown
// the same way at once. Without a presenter a due reminder is only logged.
// Trace: "notification" with "action" scheduled / cancelled / shown, the reminder's "id" and "at".

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/NotificationPresenter.h"
#include "platform/services/Reminder.h"
#include "platform/services/ReminderStore.h"

namespace rr {

class Log;
class Trace;

class LocalNotifications {
public:
    using Clock = std::chrono::system_clock;

    LocalNotifications(Log& log, Trace& trace);

    // Opens the reminder file; those due at `now` or before are taken out of it and wait for
    // TakeMissed. Without a call reminders live in memory only.
    void Open(const std::filesystem::path& file, Clock::time_point now);
    void SetPresenter(std::unique_ptr<NotificationPresenter> presenter);

    // Adds the reminder, replacing one with the same id.
    void Schedule(const Reminder& reminder);
    // Cancels every scheduled reminder (none scheduled: nothing happens).
    void CancelAll();
    std::vector<Reminder> Scheduled() const { return store.All(); }

    // Once a frame: hands the reminders due at `now` to the presenter, each once. Nothing is read
    // from the file until the soonest one is due.
    void Poll(Clock::time_point now);
    // Shows a message now, as a due reminder is shown.
    void Present(const Reminder& reminder);

    // The reminders that fell due while the game was closed, once: a second call gives none.
    std::vector<Reminder> TakeMissed();

private:
    void RefreshNextDue();

    Log& log;
    Trace& trace;
    ReminderStore store;
    std::unique_ptr<NotificationPresenter> presenter;
    std::optional<Clock::time_point> nextDue;
    std::vector<Reminder> missed;
};

}  // namespace rr
