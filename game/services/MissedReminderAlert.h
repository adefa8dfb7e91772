#pragma once
// Shows, once, the reminders that fell due while the game was closed: one alert per reminder, the next
// after the player closes the one before (its button or the back key).

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/services/Reminder.h"

namespace rr {

class Text;

class MissedReminderAlert : public Behaviour {
public:
    GameObject* panel = nullptr;
    Text* titleText = nullptr;
    Text* messageText = nullptr;

    // Closes the reminder on show and opens the next, if any.
    void ShowNext();

protected:
    void Start() override;

private:
    std::vector<Reminder> waiting;
};

}  // namespace rr
