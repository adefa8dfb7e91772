/*
 * Answers each reminder from the recording, whatever the reminder says, with the stored result and
 * reason.
 */
#include "platform/replay/ReplayNotificationPresenter.h"

#include "platform/engine/GameClock.h"
#include "platform/replay/ReplayAnswers.h"

namespace rr {

bool ReplayNotificationPresenter::Show(const Reminder&, std::string& why) {
    const RecordedAnswer* answer = answers.Take(RecordedAnswer::Service::Notification, clock.FrameCount());
    if (answer == nullptr) {
        why = "the recording holds no answer for it";
        return false;
    }
    if (!answer->success) {
        why = answer->text;
        return false;
    }
    // On success the text is the presenter's name, which Name() gives from here on.
    name = answer->text;
    return true;
}

}  // namespace rr
