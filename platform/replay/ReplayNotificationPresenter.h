#pragma once
// A replay's notifications: nothing reaches the desktop. Each reminder gets the answer the session's
// presenter gave it (shown, under that presenter's name, or not and why).

#include <string>

#include "platform/services/NotificationPresenter.h"

namespace rr {

class GameClock;
class ReplayAnswers;

class ReplayNotificationPresenter : public NotificationPresenter {
public:
    ReplayNotificationPresenter(ReplayAnswers& answers, const GameClock& clock)
        : answers(answers), clock(clock) {}

    bool Show(const Reminder& reminder, std::string& why) override;
    std::string_view Name() const override { return name; }

private:
    ReplayAnswers& answers;
    const GameClock& clock;
    std::string name = "replay";  // the recorded presenter's, once one showed a reminder
};

}  // namespace rr
