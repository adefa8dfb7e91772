/*
 * Checks that queued calls and answers run in one shared order and only inside Deliver, by letting
 * each callback append to the list `seen` and comparing that list after each delivery.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/CallbackQueue.h"

namespace rr::test {
namespace {

TEST(CallbackQueueTest, CallsAndAnswersArriveInTheOrderQueuedAndLaterOnesWait) {
    CallbackQueue queue;
    std::vector<std::string> seen;
    std::function<void(bool)> answer = [&](bool value) { seen.push_back(value ? "yes" : "no"); };
    queue.Push([&] { seen.push_back("call"); });
    queue.PushAnswer(answer, true);
    queue.PushAnswer(answer, false);
    // Queued while delivering: held for the next Deliver.
    queue.Push([&] {
        seen.push_back("call2");
        queue.PushAnswer(answer, true);
    });
    queue.PushAnswer(nullptr, true);  // an empty callback is skipped
    EXPECT_TRUE(seen.empty()) << "nothing runs before Deliver";

    queue.Deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{"call", "yes", "no", "call2"}));
    // The answer that call2 pushed is still held, although everything pushed before the first
    // Deliver has run.
    EXPECT_FALSE(queue.Empty());
    queue.Deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{"call", "yes", "no", "call2", "yes"}));
    EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace rr::test
