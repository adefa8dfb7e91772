/*
 * Works through a list of reminders fetched once at start. ShowNext both opens the first alert
 * and, called again on closing, fills the same panel with the next, hiding it when the list is
 * empty.
 */
#include "game/services/MissedReminderAlert.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace rr {

void MissedReminderAlert::Start() {
    waiting = engine().notifications.TakeMissed();
    // Shown in the order they fell due: the list is taken from its back.
    std::reverse(waiting.begin(), waiting.end());
    ShowNext();
}

void MissedReminderAlert::ShowNext() {
    // Without a panel no reminder is taken from the list and no trace is written.
    if (panel == nullptr) {
        return;
    }
    if (waiting.empty()) {
        panel->SetActive(false);
        return;
    }
    Reminder reminder = std::move(waiting.back());
    waiting.pop_back();
    if (titleText != nullptr) {
        titleText->text = reminder.title;
    }
    if (messageText != nullptr) {
        messageText->text = reminder.text;
    }
    panel->SetActive(true);
    engine().trace.Emit(
        "notification",
        {{"action", "shown"}, {"id", reminder.id}, {"at", FormatLocalTime(reminder.due)}, {"where", "game"}});
}

}  // namespace rr
