#pragma once
// Calls queued now and made later, at Deliver, in the order they were queued. A call made while
// delivering is queued for the next Deliver, so a callback that queues another never runs it at once.
// A service's yes/no answer is queued as the callback and its value rather than a call wrapping
// both, which would not fit a std::function's own storage: answering allocates nothing.

#include <functional>
#include <utility>
#include <vector>

namespace rr {

class CallbackQueue {
public:
    void Push(std::function<void()> call) { pending.push_back({std::move(call), {}, false}); }
    void PushAnswer(const std::function<void(bool)>& answer, bool value) {
        pending.push_back({{}, answer, value});
    }
    bool Empty() const { return pending.empty(); }

    void Deliver() {
        if (pending.empty()) {
            return;
        }
        delivering.swap(pending);
        for (auto& entry : delivering) {
            if (entry.call) {
                entry.call();
            } else if (entry.answer) {
                entry.answer(entry.value);
            }
        }
        delivering.clear();
    }

private:
    struct Entry {
        std::function<void()> call;
        std::function<void(bool)> answer;
        bool value = false;
    };
    std::vector<Entry> pending;
    std::vector<Entry> delivering;
};

}  // namespace rr
