#pragma once
// A notification presenter that keeps what it was asked to show, for tests; `available` false plays a
// session without a notification service.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/NotificationPresenter.h"
#include "platform/services/Reminder.h"

namespace rr::test {

class RecordingPresenter : public NotificationPresenter {
public:
    struct Shared {
        std::vector<Reminder> shown;
        bool available = true;
    };

    explicit RecordingPresenter(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}

    bool Show(const Reminder& reminder, std::string& why) override {
        if (!shared->available) {
            why = "no service in this test";
            return false;
        }
        shared->shown.push_back(reminder);
        return true;
    }
    std::string_view Name() const override { return "recorder"; }

private:
    std::shared_ptr<Shared> shared;
};

}  // namespace rr::test
