// The connectivity checker: offline until the probe first answers, then the probe's answer, asked
// again every 2 s of real time and announced only when it changes; the real probe reaches the network
// at its own pace, however fast the game runs.
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game/services/InternetChecker.h"
#include "platform/services/HttpConnectivityProbe.h"
#include "platform/services/ScriptedConnectivityProbe.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace rr::test {
namespace {

// Runs the checker in a scene of its own against two kinds of probe: the scripted one, whose
// answer a test sets and whose requests it counts, and the HTTP one talking to a local server. The
// scene builder keeps a pointer to the checker and adds a listener that appends announced values
// to `changes`, so a test can compare the present state with the history of notices. A test that
// swaps the probe does so between Boot, which provides the engine, and LoadScene, which brings the
// checker to life.
class InternetCheckerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Services", [this](Scene& scene) {
            checker = &scene.CreateObject("InternetChecker").AddComponent<InternetChecker>();
            checker->OnConnectivityChanged.Add([this](bool online) { changes.push_back(online); });
        });
    }

    // The engine's own probe, the scripted one of headless runs.
    ScriptedConnectivityProbe& Probe() {
        // A cast to a reference throws std::bad_cast on a mismatch, so this is for tests that
        // leave the probe of Boot in place.
        return dynamic_cast<ScriptedConnectivityProbe&>(engine().Connectivity());
    }

    InternetChecker* checker = nullptr;
    std::vector<bool> changes;

    void Start() {
        Boot(0);
        LoadScene("Services");
        StepFrames(2);
        ASSERT_NE(checker, nullptr);
    }
};

TEST_F(InternetCheckerTest, OfflineUntilTheFirstAnswerThenFollowsTheProbeEveryTwoSeconds) {
    Start();
    EXPECT_TRUE(checker->isConnected);
    EXPECT_EQ(changes, std::vector<bool>{true}) << "offline before the first answer, online after it";
    EXPECT_EQ(Probe().requests, 1);

    Probe().SetOnline(false);
    StepSeconds(1.0);
    EXPECT_TRUE(checker->isConnected) << "the next probe is 2 s after the last answer";
    StepSeconds(1.2);
    EXPECT_FALSE(checker->isConnected);
    EXPECT_EQ(Probe().requests, 2);

    // 2.2 s have passed since the first answer and this makes 6.4 s: room for the probes near 4 s
    // and 6 s but not for one at 8 s, hence 2 + 2 = 4 requests.
    StepSeconds(4.2);  // two more answers, both offline: no new notice
    EXPECT_EQ(Probe().requests, 4);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(InternetCheckerTest, KeepsProbingWhileTheGameIsFrozen) {
    Start();
    // At scale 0 a wait in game time would never reach its 2 s, so the change seen below can only
    // come from a wait in real time.
    engine().time.SetTimeScale(0.0f);
    Probe().SetOnline(false);
    StepSeconds(2.2);
    EXPECT_FALSE(checker->isConnected) << "the probe runs on real time";
}

TEST_F(InternetCheckerTest, WithTheRealProbeFramesGoOnWhileTheServerNeverAnswers) {
    using SteadyClock = std::chrono::steady_clock;
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    Boot(0);
    constexpr double kTimeout = 10.0;
    engine().SetConnectivityProbe(
        std::make_unique<HttpConnectivityProbe>(silent.Address(), kTimeout, engine().log));
    LoadScene("Services");
    auto started = SteadyClock::now();
    // The connection is made in real time, which stepping frames alone does not let pass; 500
    // rounds of 2 ms allow at least a second for it.
    for (int i = 0; i < 500 && silent.Connections() == 0; ++i) {
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Without a request under way the frames below would have nothing to wait on, and the time
    // limit would prove nothing.
    ASSERT_EQ(silent.Connections(), 1);
    StepFrames(120);
    // Had a frame waited on the request, it would have waited for the whole time-out.
    EXPECT_LT(std::chrono::duration<double>(SteadyClock::now() - started).count(), kTimeout / 2);
    EXPECT_FALSE(checker->isConnected);
    // Starting offline is the initial state and not a change, so it is not announced.
    EXPECT_TRUE(changes.empty());
}

TEST_F(InternetCheckerTest, WithTheRealProbeOnlineWhenTheServerAnswers) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, 200);
    Boot(0);
    engine().SetConnectivityProbe(
        std::make_unique<HttpConnectivityProbe>(server.Address(), 3.0, engine().log));
    LoadScene("Services");
    // Ends at the first online answer; a server that stays unheard fails the test after 1000
    // rounds, at least 2 s.
    for (int i = 0; i < 1000 && !checker->isConnected; ++i) {
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(checker->isConnected);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(InternetCheckerTest, AFastHeadlessGameReachesTheNetworkOnlyAtTheProbesPace) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, 200);
    auto machineTime = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    Boot(0);
    engine().SetConnectivityProbe(std::make_unique<HttpConnectivityProbe>(
        server.Address(), 3.0, engine().log, ProbePacing{}, [&machineTime] { return machineTime; }));
    LoadScene("Services");
    for (int i = 0; i < 1000 && !checker->isConnected; ++i) {
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(checker->isConnected);
    // A minute of the game's clock while the machine's stands still: the checker asks 30 times,
    // the network hears none of them.
    for (int i = 0; i < 360; ++i) {
        StepFrames(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(server.Connections(), 1);
    machineTime += std::chrono::seconds(2);
    for (int i = 0; i < 1000 && server.Connections() < 2; ++i) {
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(server.Connections(), 2) << "due 2 s of the machine's clock after the answer";
    EXPECT_TRUE(checker->isConnected);
}

}  // namespace
}  // namespace rr::test
