// The rewarded-video service object: its videos and their events, the shop's cool-down and how it
// resumes after a restart, and the consent answer it waits for before the ad service is set up.
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "content/scenes/ServiceObjects.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "game/services/AdManager.h"
#include "platform/device/LocalDateTime.h"
#include "platform/services/LocalVideoAdMediation.h"
#include "platform/services/ScriptedAdMediation.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Each test boots the engine into a small scene and records the manager's events in plain members,
// which it checks after stepping frames. Start writes the stored preferences, then loads the
// scene, because the manager resumes from them when it starts. The ad side is scripted: tests
// steer it through Service() and read back what it did, in order, through AdTrace(). The consent
// test and the title test go round Start and load scenes of their own.
class AdManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The data store and the ad manager, as the first scene holds them; the listeners are added
        // before the manager starts, so they hear a countdown it resumes at its start.
        AddScene("Services", [this](Scene& scene) {
            scene.CreateObject("GameDataController").AddComponent<GameDataController>();
            AdManager& ads = scene.CreateObject("AdManager").AddComponent<AdManager>();
            ads.OnCountdownUpdate.Add([this](std::int32_t left) { countdown.push_back(left); });
            ads.OnCountdownEnd.Add([this] { ++ends; });
            ads.OnRewardedVideoShown.Add([this] { ++shown; });
            ads.OnRewardedVideoFinished.Add([this] { ++finished; });
            // Keeps the finish count as it stood at the close, so the order of the two events can
            // be checked: a close told before its own finish would record one too few.
            ads.OnRewardedVideoClosed.Add([this] { closedAfter.push_back(finished); });
        });
    }

    // Starts the services with consent given and, unless never, the last video that many seconds
    // before now (negative: in the future).
    AdManager& Start(std::optional<int> lastVideoSecondsAgo, bool consent = true) {
        Boot(5);
        engine().prefs.SetInt("FirstOpen", 0);  // a known install, whose store is kept
        engine().prefs.SetInt("AdConsent", consent ? 1 : 0);
        if (lastVideoSecondsAgo) {
            // Stored times have whole seconds; starting just after a second begins keeps the
            // elapsed time exact however long the boot takes.
            auto now = std::chrono::system_clock::now();
            // At 12:00:03.4 this wakes at 12:00:04.02, so a stored time loses only 0.02 s when its
            // fraction is dropped, and the scene has most of a second to load before the count
            // would move by one.
            std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(now) +
                                          std::chrono::milliseconds(20));
            // Subtracting a negative number adds: -3600 stores a time one hour ahead.
            auto at = engine().device.Now() - std::chrono::seconds(*lastVideoSecondsAgo);
            engine().prefs.SetString("LastVideoAdShownTime", LocalDateTime::FromTimePoint(at).Format(
                                                                 engine().device.CultureLocale()));
        }
        // The preferences must be in place by now, since the manager decides at its start whether
        // a cool-down is still running.
        LoadScene("Services");
        StepFrames(1);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this method
        // has to return a reference.
        EXPECT_NE(AdManager::instance, nullptr);
        return *AdManager::instance;
    }

    // The cast is to a reference, so it throws std::bad_cast if another mediation has been
    // installed in the engine.
    ScriptedAdMediation& Service() { return dynamic_cast<ScriptedAdMediation&>(engine().Ads()); }

    // Reduces each traced ad event to its name, with + or - added where the event says whether the
    // video was rewarded: a close after a full video becomes "closed+", an early one "closed-".
    std::vector<std::string> AdTrace() {
        std::vector<std::string> events;
        for (const auto& line : TraceEvents("ad")) {
            std::string event = line["event"];
            if (line.contains("rewarded")) {
                event += line["rewarded"].get<bool>() ? "+" : "-";
            }
            events.push_back(event);
        }
        return events;
    }

    // Start does not reset these, so a test that starts more than once clears those it reads.
    std::vector<std::int32_t> countdown;
    int ends = 0;
    int shown = 0;
    int finished = 0;
    std::vector<int> closedAfter;  // at each close, the finished videos so far
};

TEST_F(AdManagerTest, TheShopCountdownShowsEverySecondFromThirtyMinutesToZeroThenEnables) {
    AdManager& ads = Start(std::nullopt);
    ASSERT_TRUE(ads.shopVideoAdEnabled);
    EXPECT_EQ(ads.countdownInSeconds, 1800);
    ads.StartShopVideoAdCountdown();
    EXPECT_FALSE(ads.shopVideoAdEnabled);
    // The time is stored when the cool-down begins and not when it ends, which is what lets a
    // restart work out the rest.
    auto stored = LocalDateTime::Parse(engine().prefs.GetString("LastVideoAdShownTime"),
                                       engine().device.CultureLocale());
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(*stored, LocalDateTime::MinValue());

    // The first value comes at once and the others a second apart, so 1800 down to 0 makes 1801
    // calls. The extra half second keeps the check clear of the tick itself.
    StepSeconds(1800.5);
    ASSERT_EQ(countdown.size(), 1801u);
    for (std::size_t i = 0; i < countdown.size(); ++i) {
        ASSERT_EQ(countdown[i], 1800 - static_cast<std::int32_t>(i));
    }
    EXPECT_FALSE(ads.shopVideoAdEnabled) << "00:00 stays on screen for its second";
    EXPECT_EQ(ends, 0);
    StepSeconds(1.0);
    EXPECT_TRUE(ads.shopVideoAdEnabled);
    EXPECT_EQ(ends, 1);
    // The end brings no further update: the count is the same as before the last second.
    EXPECT_EQ(countdown.size(), 1801u);
}

TEST_F(AdManagerTest, ARestartResumesTheRestOfTheCooldownAndNeverMore) {
    struct Case {
        const char* name;
        std::optional<int> lastVideoSecondsAgo;
        std::optional<std::int32_t> firstShown;  // none: starts enabled with no countdown
    };
    // The first value shown is 1800 less the seconds gone: 600 gives 1200, and 1800 gives 0, which
    // still has its second on screen. At 1860 nothing is left to show. For -3600 the plain sum
    // would be 5400, so the expected 1800 proves the upper limit.
    const Case cases[] = {
        {"ten minutes in", 600, 1200},
        {"exactly at the end", 1800, 0},
        {"after the end", 31 * 60, std::nullopt},
        {"never shown", std::nullopt, std::nullopt},
        // The clock was set back an hour: a whole cool-down, not an hour more.
        {"stored an hour ahead", -3600, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        countdown.clear();
        ends = 0;
        AdManager& ads = Start(c.lastVideoSecondsAgo);
        if (!c.firstShown) {
            EXPECT_TRUE(ads.shopVideoAdEnabled);
            EXPECT_TRUE(countdown.empty());
            continue;
        }
        EXPECT_FALSE(ads.shopVideoAdEnabled);
        // Only one frame has run since the load, so a resumed countdown tells its first value
        // without waiting a second.
        ASSERT_EQ(countdown.size(), 1u);
        EXPECT_EQ(countdown.front(), *c.firstShown);
        // The seconds left, one more for the zero to stay on screen, and 0.1 s of margin: 1201.1 s
        // for the first case, 1.1 s for the second.
        StepSeconds(*c.firstShown + 1.1);
        EXPECT_TRUE(ads.shopVideoAdEnabled);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(countdown.back(), 0);
        EXPECT_EQ(countdown.size(), static_cast<std::size_t>(*c.firstShown) + 1);
    }
}

TEST_F(AdManagerTest, AVideoClosedEarlyGrantsNothingAndTheNextOneWatchedGrantsOnce) {
    AdManager& ads = Start(std::nullopt);
    ads.ShowRewardedVideo();  // nothing loaded yet
    StepFrames(3);
    EXPECT_EQ(shown, 0);

    Service().Command("ready");
    // Holds for one video only: the second one below plays to its end without a new command.
    Service().Command("close-early");
    ads.ShowRewardedVideo();
    StepFrames(3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(ads.rewardedVideoWatched);

    ads.ShowRewardedVideo();
    StepFrames(1);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(finished, 0) << "no reward before the video ends";
    StepFrames(3);
    EXPECT_EQ(finished, 1);
    // False even after a rewarded video: once the close has been handled the flag is not left set,
    // so it cannot count towards a later video.
    EXPECT_FALSE(ads.rewardedVideoWatched);
    EXPECT_EQ(closedAfter, (std::vector<int>{0, 1})) << "every close is told, after the finish";

    // The reward stands before the close it belongs to, and a new request lies between the early
    // close and the second opening.
    const std::vector<std::string> expected = {"initialised", "requested", "requested", "opened", "closed-",
                                               "requested",   "opened",    "reward",    "closed+"};
    EXPECT_EQ(AdTrace(), expected);
}

TEST_F(AdManagerTest, AnAdErrorIsLoggedAndChangesNothing) {
    AdManager& ads = Start(std::nullopt);
    Service().QueueError({42, "no fill"});
    StepFrames(2);
    // The error has to be the last ad event, so nothing may follow it in the trace, such as a
    // video opening.
    auto errors = TraceEvents("ad");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back()["event"], "error");
    EXPECT_EQ(errors.back()["text"], "error 42: no fill");
    bool logged = false;
    for (const auto& line : TraceEvents("log")) {
        logged |= line["text"].get<std::string>().find("AdError (error 42: no fill)") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // Neither count can go below zero, so a sum of zero means both are zero.
    EXPECT_EQ(shown + finished, 0);
    EXPECT_TRUE(ads.shopVideoAdEnabled);
}

// The real first scene on a fresh install: no ads before the player confirms the consent prompt.
TEST_F(AdManagerTest, TheAdServiceIsSetUpOnlyOnceThePlayerHasConsented) {
    // Start is not used here, as it would store an answer to the consent question and the prompt
    // is what this test needs.
    Boot(5);
    GameScenes::Register(engine());
    LoadScene("Splash");
    StepSeconds(1.0);
    ASSERT_NE(AdManager::instance, nullptr);
    Service().Command("ready");
    EXPECT_FALSE(engine().Ads().IsInitialised());
    EXPECT_FALSE(AdManager::instance->AdsInitialised());
    AdManager::instance->ShowRewardedVideo();
    StepFrames(3);
    EXPECT_EQ(AdTrace(), std::vector<std::string>{"requested"}) << "no video before consent";

    ASSERT_TRUE(Click("Canvas/AdConsentPanel/Card/ConsentSwitch/Box"));
    StepFrames(2);
    EXPECT_FALSE(engine().Ads().IsInitialised()) << "ticking the switch is not yet the answer";
    ASSERT_TRUE(Click("Canvas/AdConsentPanel/Card/OkButton"));
    StepFrames(2);
    EXPECT_TRUE(engine().Ads().IsInitialised());
    EXPECT_TRUE(Service().PersonalisedAdsAllowed());
    auto events = TraceEvents("ad");
    // The request from before the consent comes first and the set-up second. A repeated set-up
    // would make a third event.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "initialised");
    EXPECT_EQ(events[1]["personalised"], true);
}

// A fixture of its own, because the title needs the full set of service objects, localization
// among them, and not the two-object scene above.
class AdManagerLanguageTest : public GameFixture {};

TEST_F(AdManagerLanguageTest, TheVideoTheGameDrawsIsTitledInTheChosenLanguage) {
    AddScene("Start", [](Scene& scene) { BuildServiceObjects(scene); });
    Boot();
    engine().prefs.SetInt("FirstOpen", 0);
    engine().prefs.SetInt("AdConsent", 1);
    // Replaced after the boot, which creates the engine, and before the scene loads, so the
    // manager meets this mediation from its start.
    engine().SetAdMediation(std::make_unique<LocalVideoAdMediation>(engine(), 3.0));
    LoadScene("Start");
    StepFrames(5);
    ASSERT_TRUE(AdManager::instance->RewardedVideoReady());
    LocalizationManager::instance->ChangeLanguage(SystemLanguage::Japanese);
    AdManager::instance->ShowRewardedVideo();
    // Read with no frame stepped after the call, so the canvas and its title must be ready, in the
    // new language, when ShowRewardedVideo returns.
    EXPECT_EQ(engine().Find("RewardedVideoCanvas/Title")->GetComponent<Text>()->text, "報酬付き動画");
}

}  // namespace
}  // namespace rr::test
