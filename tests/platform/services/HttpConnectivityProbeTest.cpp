// The desktop connectivity probe against a server the test runs on 127.0.0.1: online only when the
// request finishes without an error, offline otherwise, the asking thread never waits for it, and
// the network is asked at the probe's own pace on the machine's clock, however often it is asked.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/services/HttpConnectivityProbe.h"
#include "tests/support/LocalHttpServer.h"

namespace rr::test {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Polls the way the game does once a frame, until an answer comes or `limit` has passed.
std::optional<bool> AwaitAnswer(ConnectivityProbe& probe, std::chrono::milliseconds limit = 5000ms) {
    // The deadline uses the steady clock, so a change of the system time cannot shorten or stretch
    // the wait.
    auto end = SteadyClock::now() + limit;
    while (SteadyClock::now() < end) {
        if (std::optional<bool> answer = probe.TakeAnswer()) {
            return answer;
        }
        std::this_thread::sleep_for(5ms);
    }
    // Running out of time gives nullopt, which differs from an answer of false, so a probe that
    // stays silent fails the tests that expect offline.
    return std::nullopt;
}

// Waits up to 5 s for the server to count `count` connections, and returns without a word if they
// do not come. The tests therefore check Connections() themselves afterwards.
void AwaitConnections(const LocalHttpServer& server, int count) {
    auto end = SteadyClock::now() + 5s;
    while (server.Connections() < count && SteadyClock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
}

TEST(HttpConnectivityProbeTest, OnlineOnlyWhenTheAddressAnswersWithoutAnError) {
    struct Case {
        const char* what;
        int status;  // 0: nothing listens
        bool online;
    };
    for (const Case& c : {Case{"200", 200, true}, Case{"204", 204, true}, Case{"404", 404, false},
                          Case{"server error", 500, false}, Case{"closed port", 0, false}}) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<LocalHttpServer> server;
        std::string address = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
        if (c.status != 0) {
            server = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Answer, c.status);
            address = server->Address();
        }
        Log log(false);
        HttpConnectivityProbe probe(address, 3.0, log, {0.001, 0.001});
        EXPECT_EQ(probe.TakeAnswer(), std::nullopt) << "no answer before a request";
        probe.Request();
        EXPECT_EQ(AwaitAnswer(probe), std::optional<bool>(c.online));
        EXPECT_EQ(probe.TakeAnswer(), std::nullopt) << "each answer is given once";
        probe.Request();  // the probe can be asked again
        EXPECT_EQ(AwaitAnswer(probe), std::optional<bool>(c.online));
    }
}

// The addresses point at a server that is really listening, so an offline answer alone would not
// tell a refused scheme from a failed fetch. The connection count does.
TEST(HttpConnectivityProbeTest, FetchesOnlyHttpAddresses) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, 200);
    Log log(false);
    for (std::string scheme : {"ftp", "file", "gopher"}) {
        HttpConnectivityProbe probe(scheme + "://127.0.0.1:" + std::to_string(server.Port()) + "/", 2.0, log);
        probe.Request();
        EXPECT_EQ(AwaitAnswer(probe), std::optional<bool>(false)) << scheme;
    }
    // Zero connections for all three schemes: the probe answered offline without contacting the
    // server.
    EXPECT_EQ(server.Connections(), 0);
}

TEST(HttpConnectivityProbeTest, AServerThatNeverAnswersIsOfflineAfterTheTimeOutAndNobodyWaitsForIt) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    Log log(false);
    // The time-out is 0.6 s, well inside the 5 s that AwaitAnswer allows. The lower bound of 500
    // ms below leaves a little room for timer differences.
    HttpConnectivityProbe probe(server.Address(), 0.6, log);
    auto asked = SteadyClock::now();
    probe.Request();
    probe.Request();  // still under way: no second request
    EXPECT_LT(SteadyClock::now() - asked, 100ms) << "asking returns at once";
    // Makes sure the request has reached the server, so that the next poll happens while it hangs
    // and not before it began.
    AwaitConnections(server, 1);
    EXPECT_EQ(probe.TakeAnswer(), std::nullopt) << "polling while the request hangs returns at once, empty";
    EXPECT_EQ(AwaitAnswer(probe), std::optional<bool>(false));
    EXPECT_GE(SteadyClock::now() - asked, 500ms) << "offline because of the time-out, not sooner";
    // Two calls to Request but one connection: the second call started nothing.
    EXPECT_EQ(server.Connections(), 1);
}

// Destroys the probe while its request hangs on a silent server. With a 30 s time-out, an exit
// within 5 s can only mean that the request was cut short.
TEST(HttpConnectivityProbeTest, StopsARequestUnderWayWhenDestroyed) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    Log log(false);
    auto probe = std::make_unique<HttpConnectivityProbe>(server.Address(), 30.0, log);
    probe->Request();
    AwaitConnections(server, 1);
    // An assertion, because without a request under way the timing below would prove nothing.
    ASSERT_EQ(server.Connections(), 1);
    auto stopping = SteadyClock::now();
    probe.reset();
    EXPECT_LT(SteadyClock::now() - stopping, 5s) << "the exit does not wait for the 30 s time-out";
}

// A clock that moves only when the test moves it.
struct ManualClock {
    SteadyClock::time_point now{std::chrono::hours(1)};

    HttpConnectivityProbe::Clock Reader() {
        return [this] { return now; };
    }
    void Advance(double seconds) {
        now += std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
    }
};

// Asked again at once, as a headless game running many frames a millisecond asks: a request of a
// probe that is not due yet would be answered by the local server within this time.
constexpr std::chrono::milliseconds kNoAnswerWithin = 250ms;

TEST(HttpConnectivityProbeTest, AsksAgainOnlyAnIntervalAfterTheLastAnswerHoweverOftenItIsAsked) {
    LocalHttpServer server(LocalHttpServer::Mode::FailFirst, 200);
    Log log(false);
    ManualClock clock;
    HttpConnectivityProbe probe(server.Address(), 3.0, log, {2.0, 60.0}, clock.Reader());
    probe.Request();
    ASSERT_EQ(AwaitAnswer(probe), std::optional<bool>(false)) << "the first request goes out at once";

    probe.Request();
    EXPECT_EQ(AwaitAnswer(probe, kNoAnswerWithin), std::nullopt) << "held: offline, the wait is 4 s";
    clock.Advance(3.9);
    EXPECT_EQ(AwaitAnswer(probe, kNoAnswerWithin), std::nullopt);
    clock.Advance(0.1);
    EXPECT_EQ(AwaitAnswer(probe), std::optional<bool>(true)) << "the held request goes out when due";

    probe.Request();
    clock.Advance(1.9);
    EXPECT_EQ(AwaitAnswer(probe, kNoAnswerWithin), std::nullopt) << "online again: the wait is 2 s";
    clock.Advance(0.1);
    EXPECT_EQ(AwaitAnswer(probe), std::optional<bool>(true));
    EXPECT_EQ(server.Connections(), 3);
}

TEST(HttpConnectivityProbeTest, WhileOfflineEachWaitIsTwiceTheLastUpToTheLongest) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, 503);
    Log log(false);
    ManualClock clock;
    HttpConnectivityProbe probe(server.Address(), 3.0, log, {2.0, 20.0}, clock.Reader());
    probe.Request();
    ASSERT_EQ(AwaitAnswer(probe), std::optional<bool>(false));
    for (double wait : {4.0, 8.0, 16.0, 20.0, 20.0}) {
        SCOPED_TRACE(wait);
        probe.Request();
        clock.Advance(wait - 0.05);
        EXPECT_EQ(AwaitAnswer(probe, kNoAnswerWithin), std::nullopt) << "not yet due";
        clock.Advance(0.05);
        EXPECT_EQ(AwaitAnswer(probe), std::optional<bool>(false));
    }
    EXPECT_EQ(server.Connections(), 6);
}

}  // namespace
}  // namespace rr::test
