// The reminders of leaving the game: scheduled on the way out (the unlock reminder only when a new
// character is affordable), cancelled on the way back, each however often it is announced.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/GameDataController.h"
#include "game/services/LocalNotificationManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RecordingPresenter.h"

namespace rr::test {
namespace {

using Clock = std::chrono::system_clock;
using namespace std::chrono_literals;

// The local time zone for one test, so wall-clock arithmetic is free of daylight-saving jumps.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // once setenv has changed the variable.
        if (const char* old = std::getenv("TZ")) {
            saved = old;
        }
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so that localtime_r and mktime work in the new zone.
        tzset();
    }
    ~ZoneGuard() {
        // An empty optional means TZ was not set before, and then it is removed again instead of
        // being given a value.
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved;
};

// Seconds from now to today's local hh:mm.
double OffsetToLocalTime(int hour, int minute) {
    // The result is negative when the time has already passed today: at 10:00 a call for 8:00
    // gives -7200. Added to the device clock as an offset, it makes the game start at the wanted
    // time of day.
    auto now = Clock::now();
    std::time_t seconds = Clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // Lets mktime work out whether daylight saving applies at the target time; the flag filled in
    // for the present moment may be wrong for it.
    local.tm_isdst = -1;
    return std::chrono::duration<double>(Clock::from_time_t(std::mktime(&local)) - now).count();
}

// Writes 13 flags in the stored comma-separated form. The free character comes on top of the
// count, so 3 bought gives four "true" and nine "false", and 12 bought leaves none locked.
std::string CharactersBought(int bought) {
    std::string flags = "true";  // the free one
    for (int i = 1; i < 13; ++i) {
        flags += i <= bought ? ",true" : ",false";
    }
    return flags;
}

// The recorder's state is held by a shared pointer, one copy here and one in the presenter handed
// to the engine, so a test can read what was shown without reaching into the engine.
class LocalNotificationManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Services", [this](Scene& scene) {
            scene.CreateObject("GameDataController").AddComponent<GameDataController>();
            manager =
                &scene.CreateObject("LocalNotificationManager").AddComponent<LocalNotificationManager>();
        });
    }

    // The order matters: Boot provides the preferences and the notification service, and both are
    // filled before LoadScene creates the components that use them.
    void Start(int elixir = 0, int bought = 0, double clockOffsetSeconds = 0) {
        Boot(1, [&](EngineConfig& config) { config.device.clockOffsetSeconds = clockOffsetSeconds; });
        engine().prefs.SetInt("FirstOpen", 0);  // a known install, whose store is read as it is
        engine().prefs.SetInt("Elixir", elixir);
        engine().prefs.SetString("CharactersUnlocked", CharactersBought(bought));
        engine().notifications.SetPresenter(std::make_unique<RecordingPresenter>(shown));
        LoadScene("Services");
        StepFrames(2);
        ASSERT_NE(manager, nullptr);
    }
    std::vector<std::string> ScheduledIds() {
        std::vector<std::string> ids;
        for (const Reminder& r : engine().notifications.Scheduled()) {
            ids.push_back(r.id);
        }
        return ids;
    }
    // Hands out a copy, which stays usable when the list changes later; an id that is not
    // scheduled gives nullopt.
    std::optional<Reminder> Scheduled(const std::string& id) {
        for (const Reminder& r : engine().notifications.Scheduled()) {
            if (r.id == id) {
                return r;
            }
        }
        return std::nullopt;
    }
    // Reads the trace and not the list of what is pending, so it also shows reminders that were
    // scheduled and then cancelled, in the order it happened.
    std::vector<std::string> Actions() {
        std::vector<std::string> actions;
        for (const auto& event : TraceEvents("notification")) {
            actions.push_back(event["action"].get<std::string>() + " " + event["id"].get<std::string>());
        }
        return actions;
    }
    void Pause(bool paused) {
        engine().SendApplicationPause(paused);
        StepFrames(1);
    }

    LocalNotificationManager* manager = nullptr;
    std::shared_ptr<RecordingPresenter::Shared> shown = std::make_shared<RecordingPresenter::Shared>();
};

TEST_F(LocalNotificationManagerTest, TheUnlockReminderOnlyWhenANewCharacterIsAffordable) {
    struct Case {
        int elixir;
        int bought;
        bool unlockReminder;
    };
    // With 3 bought, 65 and 64 elixir lie on the two sides of the price. With 11 bought one
    // character is still locked and the reminder comes; with 12 there is nothing left to unlock,
    // however much elixir there is.
    for (const Case& c : {Case{65, 3, true}, Case{64, 3, false}, Case{0, 0, false}, Case{65, 11, true},
                          Case{5000, 12, false}}) {
        SCOPED_TRACE(std::to_string(c.elixir) + " elixir, " + std::to_string(c.bought) + " bought");
        Start(c.elixir, c.bought);
        engine().notifications.CancelAll();  // what earlier cases left in the data folder
        // Taken before the pause, so the distance to the due time is an hour plus the moment the
        // pause itself takes, which the 2 s of tolerance cover.
        auto left = engine().device.Now();
        Pause(true);
        std::vector<std::string> expected = {"daily_reward"};
        EXPECT_EQ(Scheduled("character_unlock").has_value(), c.unlockReminder);
        // Asks for the reminder again because the EXPECT above does not stop the test, and the
        // lines below dereference the optional.
        if (c.unlockReminder && Scheduled("character_unlock")) {
            expected.insert(expected.begin(), "character_unlock");  // the sooner one first
            EXPECT_NEAR(std::chrono::duration<double>(Scheduled("character_unlock")->due - left).count(),
                        3600.0, 2.0);
            EXPECT_EQ(Scheduled("character_unlock")->title, "Unlock new characters");
        }
        EXPECT_EQ(ScheduledIds(), expected);
        EXPECT_EQ(Scheduled("daily_reward")->text, "Claim your daily reward.");
        Shutdown();
    }
}

TEST_F(LocalNotificationManagerTest, TheDailyReminderIsForEightOClockOfTheNextCalendarDay) {
    // Has to come before OffsetToLocalTime is called and last through the pauses, so that the test
    // and the manager reckon in the same zone.
    ZoneGuard zone("UTC0");
    struct Case {
        int hour;
        int minute;
        double hoursLater;
    };
    // From 23:30 it is half an hour to midnight and 8 more, 8.5 h. From 0:10 the same day's eight
    // o'clock does not count: 23 h 50 min to midnight and 8 more make 31 h 50 min. Starting at
    // 8:00 gives a full day.
    for (const Case& c : {Case{23, 30, 8.5}, Case{0, 10, 31.0 + 50.0 / 60.0}, Case{8, 0, 24.0}}) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        Start(0, 0, OffsetToLocalTime(c.hour, c.minute));
        engine().notifications.CancelAll();
        auto left = engine().device.Now();
        Pause(true);
        std::optional<Reminder> daily = Scheduled("daily_reward");
        ASSERT_TRUE(daily.has_value());
        // The comparison is in hours, so the tolerance of 1/1800 is 2 seconds.
        EXPECT_NEAR(std::chrono::duration<double>(daily->due - left).count() / 3600.0, c.hoursLater,
                    1.0 / 1800);
        // Skips the ten characters of the date; what remains must be eight o'clock to the second.
        EXPECT_EQ(FormatLocalTime(daily->due).substr(10), "T08:00:00");
        Shutdown();
    }
}

TEST_F(LocalNotificationManagerTest, ASecondPauseNoticeKeepsTheRemindersAndEachResumeCancelsThem) {
    Start(100, 2);
    Pause(true);
    Pause(true);
    EXPECT_TRUE(manager->isNotificationSet);
    EXPECT_EQ(ScheduledIds(), (std::vector<std::string>{"character_unlock", "daily_reward"}))
        << "still away: the reminders stay";
    Pause(false);
    EXPECT_FALSE(manager->isNotificationSet);
    EXPECT_TRUE(ScheduledIds().empty());
    // A resume with nothing pending: the list of actions below has no further "cancelled" entries
    // for it.
    Pause(false);
    Pause(true);
    // The daily reminder is scheduled first, though ScheduledIds lists the unlock reminder first
    // because it is due sooner. The second pause and the second resume leave no entries.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"scheduled daily_reward", "scheduled character_unlock",
                                                   "cancelled character_unlock", "cancelled daily_reward",
                                                   "scheduled daily_reward", "scheduled character_unlock"}));
}

TEST_F(LocalNotificationManagerTest, ComingBackWithinTheHourMeansNothingFires) {
    Start(100, 2);
    Pause(true);
    engine().device.ShiftClock(30 * 60);
    StepFrames(2);
    Pause(false);
    // Two days on, both due times are past, so an empty record means the reminders were really
    // cancelled and not just still waiting.
    engine().device.ShiftClock(48 * 3600);
    StepFrames(2);
    EXPECT_TRUE(shown->shown.empty());
}

TEST_F(LocalNotificationManagerTest, AReminderDueWhileTheGameIsInTheBackgroundIsShown) {
    Start(100, 2);
    Pause(true);
    // One minute past the hour of the unlock reminder. The daily one is for eight o'clock
    // tomorrow, several hours away even just before midnight, so it stays pending.
    engine().device.ShiftClock(61 * 60);
    StepFrames(2);
    ASSERT_EQ(shown->shown.size(), 1u);
    EXPECT_EQ(shown->shown[0].id, "character_unlock");
    EXPECT_EQ(shown->shown[0].text, "You have enough elixir to unlock a new character.");
    EXPECT_EQ(ScheduledIds(), std::vector<std::string>{"daily_reward"});
}

TEST_F(LocalNotificationManagerTest, QuittingSchedulesOnlyWhatIsNotScheduledYet) {
    Start(100, 2);
    // No pause came before this quit, so the quit has to schedule both reminders itself.
    engine().SendApplicationQuit();
    EXPECT_EQ(ScheduledIds(), (std::vector<std::string>{"character_unlock", "daily_reward"}));
    Shutdown();

    Start(100, 2);
    Pause(true);
    // Time moves on between the two notices, so the quit comes at a later moment than the pause;
    // scheduling again would add to the two traced actions.
    engine().device.ShiftClock(10);
    engine().SendApplicationQuit();
    EXPECT_EQ(Actions().size(), 2u) << "the quit left the two reminders of the pause as they were";
}

}  // namespace
}  // namespace rr::test
