// Sign-in to the game-services platform: when the automatic attempt comes, that a connection that
// comes up later still signs the player in, and the menu's buttons.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/ServiceObjects.h"
#include "game/progress/GameDataController.h"
#include "game/services/InternetChecker.h"
#include "game/services/SocialButtons.h"
#include "game/services/SocialPlatformsManager.h"
#include "platform/services/ConnectivityProbe.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// A probe on a slow network: each request is answered only after `delayPolls` polls (one a frame).
class SlowProbe : public ConnectivityProbe {
public:
    // A delay of 1 answers on the first poll after a request; a delay of 30 gives 29 empty polls
    // and answers on the 30th.
    explicit SlowProbe(int delayPolls) : delayPolls(delayPolls) {}
    void Request() override {
        // A request made while another is pending restarts the countdown, and the two share one
        // answer.
        pending = true;
        pollsLeft = delayPolls;
    }
    std::optional<bool> TakeAnswer() override {
        // The pending test comes first, so polls without a request leave the countdown alone.
        // Clearing the flag below hands out each answer once.
        if (!pending || --pollsLeft > 0) {
            return std::nullopt;
        }
        pending = false;
        return online;
    }
    std::string_view Name() const override { return "slow"; }

    // Read when the answer is taken, not when it is requested, so a test can change the network
    // under a probe already installed.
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

    ScriptedGameServices& Platform() {
        // Casting a reference throws std::bad_cast if the platform is of another type, so this is
        // not for tests that have installed LocalGameServices.
        return dynamic_cast<ScriptedGameServices&>(engine().GameServicesPlatform());
    }

    // `consent`: a returning player, who answered the consent prompt in an earlier session.
    SlowProbe& Start(bool consent, int probeDelayPolls, bool online = true) {
        Boot();
        // The stored answers have to be in place before the Start scene loads, since its objects
        // are what act on them.
        if (consent) {
            engine().prefs.SetInt(GameDataController::firstOpenKey, 0);
            engine().prefs.SetInt(GameDataController::adConsentKey, 1);
        }
        auto probe = std::make_unique<SlowProbe>(probeDelayPolls);
        probe->online = online;
        // Taken before the move: the engine then owns the probe, but the object stays at the same
        // address. The reference is good only as long as the engine keeps that probe.
        SlowProbe& kept = *probe;
        engine().SetConnectivityProbe(std::move(probe));
        LoadScene("Start");
        return kept;
    }
};

TEST_F(SocialPlatformsManagerTest, AReturningPlayerSignsInWhenALateFirstConnectivityAnswerComes) {
    Start(true, 30);  // the first answer comes half a second after start
    // About 18 frames at sixty a second, short of the 30 polls the answer needs.
    StepSeconds(0.3);
    EXPECT_FALSE(Platform().IsAuthenticated()) << "offline until the probe answers";
    StepSeconds(1.0);
    EXPECT_TRUE(InternetChecker::instance->isConnected);
    EXPECT_TRUE(Platform().IsAuthenticated());
    // The wait runs well past the first answer, so a count of one also shows that later frames
    // start no second attempt.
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

    // Boots again within the same test, so the platform's count of attempts starts from zero and
    // the earlier sign-in does not carry over.
    SlowProbe& offline = Start(false, 1, false);
    StepSeconds(0.5);
    GameDataController::instance->SetAdConsentStatus(true);
    StepSeconds(0.5);
    // With this routine over, the sign-in expected below has to come from a later connectivity
    // answer rather than from the wait at start.
    EXPECT_FALSE(SocialPlatformsManager::instance->IsRoutineRunning("WaitForInternetConnection"))
        << "consent ends the wait";
    EXPECT_EQ(Platform().signInAttempts, 0) << "no sign-in without a connection";
    offline.online = true;
    // Long enough for the connection to be checked again, as the probe only answers when asked.
    StepSeconds(2.5);
    EXPECT_TRUE(Platform().IsAuthenticated());
    EXPECT_EQ(Platform().signInAttempts, 1);
}

TEST_F(SocialPlatformsManagerTest, AFailedSignInIsNotRetriedWhileOnlineButTheSignInButtonTriesAgain) {
    Boot();
    // Set before the scene loads, because the automatic attempt follows soon after and would
    // otherwise succeed.
    Platform().signInSucceeds = false;
    LoadScene("Start");
    // Five seconds online leave ample room for a retry, so a single attempt shows there is none.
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
    // One automatic attempt and one from the first press make two; the press made while signed in
    // adds nothing.
    EXPECT_EQ(Platform().signInAttempts, 2) << "nothing to do once signed in";

    buttons.ShowAchievements();
    buttons.ShowLeaderBoard();
    EXPECT_EQ(Platform().screensShown, (std::vector<GameServicesScreen>{GameServicesScreen::Achievements,
                                                                        GameServicesScreen::Leaderboard}));
}

// The desktop's platform lives on the player's disk: being offline keeps nothing from it.
TEST_F(SocialPlatformsManagerTest, OfflineTheLocalPlatformSignsInAndRecordsWhatIsEarned) {
    Boot();
    engine().prefs.SetInt(GameDataController::firstOpenKey, 0);
    engine().prefs.SetInt(GameDataController::adConsentKey, 1);
    const std::string achievement = "RRUNLOCAL4GSA00002";
    // Installed before the scene loads so that the automatic sign-in goes to this platform. The
    // achievement reported below has to be in the list given here.
    engine().SetGameServices(std::make_unique<LocalGameServices>(
        engine().log, dataDir / "gameservices.db", std::vector<std::string>{achievement},
        std::vector<std::string>{"RRUNLOCAL4GSL00001"}, [] { return std::chrono::system_clock::now(); }));
    auto probe = std::make_unique<SlowProbe>(1);
    probe->online = false;
    engine().SetConnectivityProbe(std::move(probe));
    LoadScene("Start");
    StepSeconds(0.5);
    // Confirms the offline state first; otherwise the sign-in could be due to a connection.
    ASSERT_FALSE(InternetChecker::instance->isConnected);
    ASSERT_TRUE(engine().GameServicesPlatform().IsAuthenticated()) << "no connection needed";
    // Starts false, so a callback that never comes fails the test just like a refused report. The
    // callback writes to this local by reference and has to run before the test returns.
    bool recorded = false;
    engine().GameServicesPlatform().ReportProgress(achievement, 100.0, [&](bool ok) { recorded = ok; });
    StepFrames(1);
    EXPECT_TRUE(recorded);
}

TEST_F(SocialPlatformsManagerTest, TheSignInButtonSaysWhatItDoesAndHowItWent) {
    struct Case {
        const char* name;
        // Chooses the platform, and doubles as the expected result: only the local row ends up
        // signed in.
        bool local;
        bool online;
        bool succeeds;
        std::string first;  // said at the press
        std::string then;   // said once the platform answered
    };
    // The offline network row has the same line twice because no attempt is started and so no
    // answer replaces the first. The local row's success value is not used, as only the scripted
    // platform is given it.
    const Case cases[] = {
        {"local, offline", true, false, true, "Signing in on this device…",
         "Signed in: achievements and best scores are saved on this device"},
        {"network, offline", false, false, true, "No connection – sign in once you are online",
         "No connection – sign in once you are online"},
        {"network, failing", false, true, false, "Signing in…", "Sign-in failed – please try again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        if (c.local) {
            engine().SetGameServices(std::make_unique<LocalGameServices>(
                engine().log, dataDir / "gameservices.db", std::vector<std::string>{},
                std::vector<std::string>{}, [] { return std::chrono::system_clock::now(); }));
        } else {
            Platform().signInSucceeds = c.succeeds;
        }
        auto probe = std::make_unique<SlowProbe>(1);
        probe->online = c.online;
        engine().SetConnectivityProbe(std::move(probe));
        LoadScene("Start");  // a first-time player: no consent yet, so no automatic attempt offline
        StepSeconds(0.5);
        // Lets the automatic attempt finish first, so the lines checked below come from the press
        // alone.
        if (c.online) {
            StepSeconds(5.0);  // the automatic attempt failed
        }
        GameObject& panel = engine().CreateObject("SignInMessage");
        auto& text = panel.CreateChild("Text").AddComponent<Text>();
        auto& buttons = engine().CreateObject("SocialButtons").AddComponent<SocialButtons>();
        // The label and its panel are connected before the component's first frame and before any
        // press that writes to them.
        buttons.signInMessage = &text;
        buttons.signInMessagePanel = &panel;
        StepFrames(1);
        // A platform already signed in would leave the press nothing to do, so the offline rows
        // check that no automatic attempt got in first.
        if (!c.online) {
            ASSERT_FALSE(engine().GameServicesPlatform().IsAuthenticated());
        }
        buttons.SignIn();
        EXPECT_TRUE(panel.activeSelf());
        // Read with no frame stepped since the press, so the first line has to be set within
        // SignIn itself.
        EXPECT_EQ(text.text, c.first);
        StepFrames(2);
        EXPECT_EQ(text.text, c.then);
        EXPECT_EQ(engine().GameServicesPlatform().IsAuthenticated(), c.local);
        StepSeconds(SocialButtons::kMessageSeconds + 0.5);
        EXPECT_FALSE(panel.activeSelf()) << "the line goes after a few seconds";
        // Ends this run before the next row boots its own; the panel, text and buttons references
        // belong to this run and go out of scope with it.
        Shutdown();
    }
}

TEST_F(SocialPlatformsManagerTest, ANewBestReachesTheBoardWhenItIsMadeAndOnlyThen) {
    Start(true, 1);
    StepSeconds(0.5);
    ASSERT_TRUE(Platform().IsAuthenticated());
    // 12 is the first best and is sent, 5 is lower, the second 12 only equals the best, and 20
    // beats it, which leaves 12 and 20.
    for (int score : {12, 5, 12, 20}) {
        GameDataController::instance->SubmitNewScore(score);
    }
    std::vector<std::int64_t> sent;
    for (const auto& [board, value] : Platform().scoreReports) {
        EXPECT_EQ(board, SocialPlatformsManager::instance->gameServicesIds.leaderboard_highscore);
        sent.push_back(value);
    }
    // Comparing the whole list checks the order and rules out extra reports as well as missing
    // ones.
    EXPECT_EQ(sent, (std::vector<std::int64_t>{12, 20}));
}

}  // namespace
}  // namespace rr::test
