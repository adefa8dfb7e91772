#pragma once
// Records what the desktop's notifications said: passes each reminder on and keeps whether it was
// shown (with the presenter's name) or why not, with its frame.

#include <memory>
#include <vector>

#include "platform/replay/Recording.h"
#include "platform/services/NotificationPresenter.h"

namespace rr {

class GameClock;

class RecordingNotificationPresenter : public NotificationPresenter {
public:
    RecordingNotificationPresenter(std::unique_ptr<NotificationPresenter> inner, const GameClock& clock,
                                   std::vector<RecordedAnswer>& answers)
        : inner(std::move(inner)), clock(clock), answers(answers) {}

    bool Show(const Reminder& reminder, std::string& why) override;
    std::string_view Name() const override { return inner->Name(); }

private:
    std::unique_ptr<NotificationPresenter> inner;
    const GameClock& clock;
    std::vector<RecordedAnswer>& answers;
};

}  // namespace rr
