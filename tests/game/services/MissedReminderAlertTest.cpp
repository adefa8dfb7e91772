// The reminders that fell due while the game was closed: shown in the menu at the next start, one
// alert each, over the menu like the other alerts, closed by its button or the back key, and only once.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "tests/game/settings/MenuFixture.h"

namespace rr::test {
namespace {

using namespace std::chrono_literals;

class MissedReminderAlertTest : public MenuFixture {
protected:
    // The real game up to the menu, `hoursLater` hours after the reminders were scheduled.
    void StartGame(double hoursLater) {
        BootPastConsent([&](EngineConfig& config) { config.device.clockOffsetSeconds = hoursLater * 3600; });
        engine().prefs.SetInt("TutorialWatched", 1);
        engine().prefs.SetString(
            "CharactersUnlocked",
            "true,false,false,false,false,false,false,false,false,false,false,false,false");
        ASSERT_NO_FATAL_FAILURE(ReachMenu());
    }
    bool AlertOpen() {
        GameObject* alert = engine().Find("Canvas/MissedReminderAlert");
        return alert != nullptr && alert->activeInHierarchy();
    }
    std::string AlertTitle() {
        return engine().Find("Canvas/MissedReminderAlert/Card/Title")->GetComponent<Text>()->text;
    }
    int ShownInGame() {
        int shown = 0;
        for (const auto& event : TraceEvents("notification")) {
            shown += event["action"] == "shown" && event["where"] == "game" ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(MissedReminderAlertTest, EachMissedReminderIsShownOnceAtTheNextStart) {
    Boot(3);
    auto now = engine().device.Now();
    engine().notifications.Schedule({"character_unlock", "Unlock new characters", "Go", now + 1h});
    engine().notifications.Schedule({"daily_reward", "Daily Reward", "Claim your daily reward.", now + 2h});
    engine().notifications.Schedule({"later", "Not yet", "", now + 100h});
    Shutdown();

    StartGame(3);
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(AlertTitle(), "Unlock new characters") << "the one that fell due first";
    ASSERT_TRUE(Click("Canvas/MissedReminderAlert/Card/OkButton"));
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(AlertTitle(), "Daily Reward");
    EXPECT_EQ(engine().Find("Canvas/MissedReminderAlert/Card/Text")->GetComponent<Text>()->text,
              "Claim your daily reward.");
    PressKey(Key::Back);
    StepFrames(1);
    EXPECT_FALSE(AlertOpen()) << "the back key closes it";
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(ShownInGame(), 2);
    Shutdown();

    StartGame(4);
    StepFrames(10);
    EXPECT_FALSE(AlertOpen()) << "shown at one start only";
    EXPECT_EQ(ShownInGame(), 0);
}

}  // namespace
}  // namespace rr::test
