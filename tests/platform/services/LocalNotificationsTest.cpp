// The engine's local notifications: a reminder that falls due while the game runs goes to the
// presenter once (or only to the log without a service); one that fell due while the game was closed
// waits, once, for the game to show it.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"
#include "tests/support/RecordingPresenter.h"

namespace rr::test {
namespace {

using namespace std::chrono_literals;

// The presenter belongs to the engine, but what it records lives in `shown`, which the test shares
// with it. That lets a test read the record after the engine is shut down, and gather one record
// over several boots.
class LocalNotificationsTest : public GameFixture {
protected:
    void BootWithPresenter(double clockOffsetSeconds = 0) {
        // The offset makes the device clock run ahead, as if the game had been started that much
        // later.
        Boot(1, [&](EngineConfig& config) { config.device.clockOffsetSeconds = clockOffsetSeconds; });
        engine().notifications.SetPresenter(std::make_unique<RecordingPresenter>(shown));
    }
    std::vector<std::string> ShownIds() const {
        std::vector<std::string> ids;
        for (const Reminder& r : shown->shown) {
            ids.push_back(r.id);
        }
        return ids;
    }
    // Turns the notification events in the trace into short texts such as "shown soon", so a test
    // can compare their order and number in one go.
    std::vector<std::string> Actions() const {
        std::vector<std::string> actions;
        for (const auto& event : TraceEvents("notification")) {
            actions.push_back(event["action"].get<std::string>() + " " + event["id"].get<std::string>());
        }
        return actions;
    }

    std::shared_ptr<RecordingPresenter::Shared> shown = std::make_shared<RecordingPresenter::Shared>();
};

// The clock is moved in two jumps with a few frames after each. Stepping three frames rather than
// one shows that a reminder already presented does not come again.
TEST_F(LocalNotificationsTest, AReminderFallingDueWhileTheGameRunsIsShownOnce) {
    BootWithPresenter();
    auto now = engine().device.Now();
    engine().notifications.Schedule({"soon", "Title", "Text", now + 1h});
    engine().notifications.Schedule({"later", "Title", "Text", now + 3h});
    StepFrames(3);
    EXPECT_TRUE(shown->shown.empty());
    // One second past the first hour: "soon" is due, while "later" still has almost two hours to
    // go.
    engine().device.ShiftClock(3600 + 1);
    StepFrames(3);
    EXPECT_EQ(ShownIds(), std::vector<std::string>{"soon"});
    // Now four hours and a second after the start, past the three hours of "later".
    engine().device.ShiftClock(3 * 3600);
    StepFrames(3);
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"soon", "later"}));
    EXPECT_TRUE(engine().notifications.Scheduled().empty());
    EXPECT_EQ(Actions(),
              (std::vector<std::string>{"scheduled soon", "scheduled later", "shown soon", "shown later"}));
    EXPECT_EQ(TraceEvents("notification")[0]["at"], FormatLocalTime(now + 1h));
}

// The refusal must leave no "shown" event, only a log line naming the reminder, and the reminder
// must leave the schedule.
TEST_F(LocalNotificationsTest, WithoutANotificationServiceADueReminderIsOnlyLogged) {
    BootWithPresenter();
    // The flag is shared with the presenter the engine already owns, so it takes effect without
    // setting a new one.
    shown->available = false;
    engine().notifications.Schedule({"soon", "Claim it", "Now", engine().device.Now() + 1min});
    engine().device.ShiftClock(120);
    StepFrames(2);
    EXPECT_EQ(Actions(), std::vector<std::string>{"scheduled soon"});
    bool logged = false;
    for (const auto& event : TraceEvents("log")) {
        logged |= event["text"].get<std::string>().find("'soon' not shown") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    StepFrames(2);
    EXPECT_TRUE(engine().notifications.Scheduled().empty()) << "given up, not retried every frame";
}

// Three starts on the same saved data. The second takes the missed reminder; the third, with the
// same clock offset, shows that taking it was remembered across the shutdown.
TEST_F(LocalNotificationsTest, ReminderDueWhileClosedWaitsOnceForTheGameAndNeverReachesTheDesktop) {
    BootWithPresenter();
    auto now = engine().device.Now();
    engine().notifications.Schedule({"missed", "Daily Reward", "Claim your daily reward.", now + 1h});
    engine().notifications.Schedule({"future", "", "", now + 5h});
    Shutdown();

    // Two hours on, "missed" at one hour has fallen due and "future" at five hours has not.
    BootWithPresenter(2 * 3600);
    std::vector<Reminder> missed = engine().notifications.TakeMissed();
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0].id, "missed");
    EXPECT_EQ(missed[0].text, "Claim your daily reward.");
    EXPECT_TRUE(engine().notifications.TakeMissed().empty());
    // Gives the engine frames in which it could still send the missed reminder to the presenter;
    // the list must stay empty.
    StepFrames(3);
    EXPECT_TRUE(shown->shown.empty());
    Shutdown();

    BootWithPresenter(2 * 3600);
    EXPECT_TRUE(engine().notifications.TakeMissed().empty()) << "shown at one start only";
    ASSERT_EQ(engine().notifications.Scheduled().size(), 1u);
    EXPECT_EQ(engine().notifications.Scheduled()[0].id, "future");
}

// Delivery depends on a successful Start, and Start on the configured id. The two ids differ only
// in the case of one letter, so the first refusal is about case and nothing else.
TEST_F(LocalNotificationsTest, PushMessagesAreShownOnlyOnceRegisteredAndWithAValidId) {
    BootWithPresenter();
    PushNotifications& push = engine().push;
    EXPECT_FALSE(push.Deliver("Hi", "there", engine().device.Now())) << "not registered yet";
    push.Configure("52C50441-a4b6-43d9-90ba-035793554471");
    EXPECT_FALSE(push.Start({})) << "upper-case digits are not an id";
    push.Configure("52c50441-a4b6-43d9-90ba-035793554471");
    EXPECT_TRUE(push.Start({}));
    EXPECT_TRUE(push.Deliver("Hi", "there", engine().device.Now()));
    // One entry only, so the delivery refused before registration was not kept and shown later.
    ASSERT_EQ(ShownIds(), std::vector<std::string>{"push"});
    EXPECT_EQ(shown->shown[0].title, "Hi");
}

}  // namespace
}  // namespace rr::test
