#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Event.h"

namespace rr {
namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    void OnValue(int v) { calls->push_back(id * 100 + v); }
    void Other(int v) { calls->push_back(-v); }
};

TEST(EventTest, RaiseCallsTheSubscribersOfThatMomentInOrder) {
    Event<int> event;
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    Event<int>::Handle late = 0;
    // The third callback adds a subscriber and removes b; the new one waits for the next raise.
    event.Add([&](int) {
        late = event.Add([&](int v) { calls.push_back(1000 + v); });
        event.Remove(&b, &Listener::OnValue);
    });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{101, 201}));
    calls.clear();
    event.Remove(late);
    event.Raise(2);
    // The adder ran again and added another late one, which is not called during this raise.
    EXPECT_EQ(calls, (std::vector<int>{102}));
}

TEST(EventTest, RemovingOneMethodKeepsTheOwnersOthers) {
    Event<int> event;
    std::vector<int> calls;
    Listener a{&calls, 1};
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::Other);
    event.Remove(&a, &Listener::OnValue);
    event.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{-5}));
    event.RemoveAll(&a);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, SubscriberRemovedByAnEarlierOneInTheSameRaiseIsSkipped) {
    Event<> event;
    std::vector<int> calls;
    Event<>::Handle second = 0;
    event.Add([&] {
        calls.push_back(1);
        event.Remove(second);
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

}  // namespace
}  // namespace rr
