// Sign-in to the game-services platform: when the automatic attempt comes, that a connection that
// comes up later still signs the player in, and the menu's buttons.
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "content/scenes/ServiceObjects.h"
#include "game/progress/GameDataController.h"
#include "game/services/InternetChecker.h"
#include "game/services/SocialButtons.h"
#include "game/services/SocialPlatformsManager.h"
#include "platform/services/ConnectivityProbe.h"
#include "platform/services/ScriptedGameServices.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// A probe on a slow network: each request is answered only after `delayPolls` polls (one a frame).
class SlowProbe : public ConnectivityProbe {
public:
    explicit SlowProbe(int delayPolls) : delayPolls(delayPolls) {}
    // A request made while another is waiting starts the count afresh.
    void Request() override {
        pending = true;
        pollsLeft = delayPolls;
    }
    std::optional<bool> TakeAnswer() override {
        // The count goes down before it is compared: a delay of 1 answers at the first poll and 30
        // at the thirtieth. With nothing pending, the count is not touched.
        if (!pending || --pollsLeft > 0) {
            return std::nullopt;
        }
        pending = false;
        // Read when the answer is given and not when it was asked for, so a test can still change
        // `online` in between.
        return online;
    }
    std::string_view Name() const override { return "slow"; }

    bool online = true;

private:
    int delayPolls;
    int pollsLeft = 0;
    bool pending = false;
};

class SocialPlatformsManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", [](Scene& scene) { BuildServiceObjects(scene); });
    }

    // Fetched from the engine at each use, because a second Boot within a test brings a platform
    // with its counts at zero.
    ScriptedGameServices& Platform() {
        return dynamic_cast<ScriptedGameServices&>(engine().GameServicesPlatform());
    }

    // `consent`: a returning player, who answered the consent prompt in an earlier session.
    SlowProbe& Start(bool consent, int probeDelayPolls, bool online = true) {
        Boot();
        if (consent) {
            // Written before the scene loads, so the data controller finds a returning player's
            // answers when it starts.
            engine().prefs.SetInt(GameDataController::firstOpenKey, 0);
            engine().prefs.SetInt(GameDataController::adConsentKey, 1);
        }
        auto probe = std::make_unique<SlowProbe>(probeDelayPolls);
        probe->online = online;
        // Taken before the move, which leaves `probe` null. The object itself stays where it is,
        // now owned by the engine, so the reference holds for as long as the engine keeps this
        // probe.
        SlowProbe& kept = *probe;
        engine().SetConnectivityProbe(std::move(probe));
        LoadScene("Start");
        return kept;
    }
};

TEST_F(SocialPlatformsManagerTest, AReturningPlayerSignsInWhenALateFirstConnectivityAnswerComes) {
    Start(true, 30);  // the first answer comes half a second after start
    // About 18 polls at 60 frames a second, short of the 30 the first answer needs.
    StepSeconds(0.3);
    EXPECT_FALSE(Platform().IsAuthenticated()) << "offline until the probe answers";
    StepSeconds(1.0);
    EXPECT_TRUE(InternetChecker::instance->isConnected);
    EXPECT_TRUE(Platform().IsAuthenticated());
    // The checker has its answer and the player is signed in, and this took a single attempt.
    EXPECT_EQ(Platform().signInAttempts, 1);
    ASSERT_EQ(TraceEvents("signin").size(), 1u);
    EXPECT_TRUE(TraceEvents("signin")[0]["success"].get<bool>());
}

TEST_F(SocialPlatformsManagerTest,
       AFirstTimePlayerSignsInAtTheFirstAnswerAndAnOfflineOneWhenTheNetworkReturns) {
    Start(false, 1);
    StepSeconds(0.3);
    EXPECT_TRUE(Platform().IsAuthenticated()) << "online at the first check, consent or not";
    EXPECT_EQ(Platform().signInAttempts, 1);

    // Boots again for the offline player, with the attempt count starting from 0.
    SlowProbe& offline = Start(false, 1, false);
    StepSeconds(0.5);
    GameDataController::instance->SetAdConsentStatus(true);
    StepSeconds(0.5);
    // With this routine ended, the sign-in further down can only come from the change of
    // connectivity.
    EXPECT_FALSE(SocialPlatformsManager::instance->IsRoutineRunning("WaitForInternetConnection"))
        << "consent ends the wait";
    EXPECT_EQ(Platform().signInAttempts, 0) << "no sign-in without a connection";
    offline.online = true;
    // Longer than the 2 s between probes, so the checker asks again and hears that the network is
    // back.
    StepSeconds(2.5);
    EXPECT_TRUE(Platform().IsAuthenticated());
    EXPECT_EQ(Platform().signInAttempts, 1);
}

TEST_F(SocialPlatformsManagerTest, AFailedSignInIsNotRetriedWhileOnlineButTheSignInButtonTriesAgain) {
    Boot();
    // Set before the scene loads, since the automatic attempt follows the first online answer.
    Platform().signInSucceeds = false;
    LoadScene("Start");
    // Long enough for several online answers. Only the first is a change from offline, so the
    // failed attempt is not repeated.
    StepSeconds(5.0);
    EXPECT_EQ(Platform().signInAttempts, 1);
    EXPECT_FALSE(TraceEvents("signin").at(0)["success"].get<bool>());

    auto& buttons = engine().CreateObject("SocialButtons").AddComponent<SocialButtons>();
    StepFrames(1);
    Platform().signInSucceeds = true;
    buttons.SignIn();
    StepFrames(2);
    EXPECT_TRUE(Platform().IsAuthenticated());
    buttons.SignIn();
    StepFrames(2);
    // One automatic attempt and one from the first press; the press while signed in adds none.
    EXPECT_EQ(Platform().signInAttempts, 2) << "nothing to do once signed in";

    buttons.ShowAchievements();
    buttons.ShowLeaderBoard();
    // Both buttons reach the platform, in the order pressed, now that the player is signed in.
    EXPECT_EQ(Platform().screensShown, (std::vector<GameServicesScreen>{GameServicesScreen::Achievements,
                                                                        GameServicesScreen::Leaderboard}));
}

}  // namespace
}  // namespace rr::test
