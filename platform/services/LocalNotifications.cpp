/*
 * Keeps scheduled reminders in a store and shows each when its time comes. Open sets aside those
 * that fell due earlier for TakeMissed, while Poll takes out newly due ones and passes them to
 * Present. Schedule, CancelAll, Open and Poll all bring `nextDue` up to date, and Poll relies on
 * it to return early.
 */
#include "platform/services/LocalNotifications.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"

namespace rr {

LocalNotifications::LocalNotifications(Log& log, Trace& trace) : log(log), trace(trace), store(log) {}

void LocalNotifications::Open(const std::filesystem::path& file, Clock::time_point now) {
    store.Open(file);
    std::vector<Reminder> due = store.RemoveDue(now);
    missed.insert(missed.end(), due.begin(), due.end());
    if (!due.empty()) {
        log.Info("Notifications: " + std::to_string(due.size()) +
                 " reminder(s) fell due while the game was closed");
    }
    RefreshNextDue();
}

void LocalNotifications::SetPresenter(std::unique_ptr<NotificationPresenter> replacement) {
    presenter = std::move(replacement);
}

void LocalNotifications::Schedule(const Reminder& reminder) {
    store.Schedule(reminder);
    trace.Emit("notification",
               {{"action", "scheduled"}, {"id", reminder.id}, {"at", FormatLocalTime(reminder.due)}});
    // Asks the store again rather than comparing times, since replacing a reminder can also move
    // the soonest one later.
    RefreshNextDue();
}

void LocalNotifications::CancelAll() {
    for (const Reminder& reminder : store.RemoveAll()) {
        trace.Emit("notification",
                   {{"action", "cancelled"}, {"id", reminder.id}, {"at", FormatLocalTime(reminder.due)}});
    }
    nextDue.reset();
}

void LocalNotifications::Poll(Clock::time_point now) {
    if (!nextDue || now < *nextDue) {
        return;
    }
    // Reminders leave the store before they are presented, so one that can't be shown is logged
    // and not tried again.
    for (const Reminder& reminder : store.RemoveDue(now)) {
        Present(reminder);
    }
    RefreshNextDue();
}

void LocalNotifications::Present(const Reminder& reminder) {
    std::string why = "no desktop notification service";
    if (presenter && presenter->Show(reminder, why)) {
        trace.Emit("notification", {{"action", "shown"},
                                    {"id", reminder.id},
                                    {"at", FormatLocalTime(reminder.due)},
                                    {"where", presenter->Name()}});
        return;
    }
    log.Info("Notifications: '" + reminder.id + "' not shown (" + why + "): " + reminder.title + " - " +
             reminder.text);
}

std::vector<Reminder> LocalNotifications::TakeMissed() {
    // Hands over the list and leaves an empty one behind.
    return std::exchange(missed, {});
}

void LocalNotifications::RefreshNextDue() {
    nextDue = store.NextDue();
}

}  // namespace rr
