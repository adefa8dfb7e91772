#pragma once
// Shows a reminder or a push message outside the game, as the system shows notifications.

#include <string>
#include <string_view>

namespace rr {

struct Reminder;

class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;

    // False when it could not be shown; `why` then says what was missing.
    virtual bool Show(const Reminder& reminder, std::string& why) = 0;
    virtual std::string_view Name() const = 0;
};

}  // namespace rr
