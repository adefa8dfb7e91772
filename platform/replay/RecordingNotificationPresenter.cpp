/*
 * Forwards a reminder to the wrapped presenter and appends the outcome, stamped with the clock's
 * frame, to the shared answers list.
 */
#include "platform/replay/RecordingNotificationPresenter.h"

#include "platform/engine/GameClock.h"

namespace rr {

bool RecordingNotificationPresenter::Show(const Reminder& reminder, std::string& why) {
    const bool shown = inner->Show(reminder, why);
    RecordedAnswer recorded;
    recorded.frame = static_cast<std::uint32_t>(clock.FrameCount());
    recorded.service = RecordedAnswer::Service::Notification;
    recorded.success = shown;
    // One text serves both outcomes; success tells which it holds.
    recorded.text = shown ? std::string(inner->Name()) : why;
    answers.push_back(std::move(recorded));
    return shown;
}

}  // namespace rr
