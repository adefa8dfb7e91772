#pragma once
// Calls queued now and made later, at Deliver, in the order they were queued. A call made while
// delivering is queued for the next Deliver, so a callback that queues another never runs it at once.

#include <functional>
#include <utility>
#include <vector>

namespace rr {

class CallbackQueue {
public:
    void Push(std::function<void()> call) { pending.push_back(std::move(call)); }
    bool Empty() const { return pending.empty(); }

    void Deliver() {
        if (pending.empty()) {
            return;
        }
        delivering.swap(pending);
        for (auto& call : delivering) {
            call();
        }
        delivering.clear();
    }

private:
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> delivering;
};

}  // namespace rr
