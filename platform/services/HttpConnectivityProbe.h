#pragma once
// The desktop's connectivity probe: an HTTP GET of the configured address (libcurl) on a worker
// thread of its own. Online when the request finishes without an error (an HTTP status of 400 or
// more counts as one); offline on anything else, a time-out included. The main thread only hands
// over requests and reads answers, never waits on the network; destruction stops a request under
// way at once. Only http and https addresses are fetched, redirects included.
// The probe paces itself on the machine's clock, whatever the game's clock does (a headless run may
// play minutes in a second): a request comes no sooner than the interval after the last answer, and
// while the answers say offline that wait doubles with each one, up to the longest. A request asked
// for sooner is held and sent when it is due, from the poll that finds it due.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/ConnectivityProbe.h"

namespace rr {

class Log;

// How often the probe may ask: `intervalSeconds` after an online answer, twice the last wait after
// each offline one, never more than `longestWaitSeconds`.
struct ProbePacing {
    double intervalSeconds = 2.0;
    double longestWaitSeconds = 60.0;
};

class HttpConnectivityProbe : public ConnectivityProbe {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `clock`: the machine's steady clock unless a test gives its own; read on the asking thread only.
    HttpConnectivityProbe(std::string address, double timeoutSeconds, Log& log, ProbePacing pacing = {},
                          Clock clock = {});
    ~HttpConnectivityProbe() override;
    HttpConnectivityProbe(const HttpConnectivityProbe&) = delete;
    HttpConnectivityProbe& operator=(const HttpConnectivityProbe&) = delete;

    void Request() override;
    std::optional<bool> TakeAnswer() override;
    std::string_view Name() const override { return "http"; }

private:
    void Work();
    // One GET; the error text, empty on success.
    std::string Fetch();
    bool Stopping();
    // The wait after an answer, with `failures` offline answers in a row.
    std::chrono::steady_clock::duration WaitAfter(int failures) const;
    // Hands a held request to the worker once it is due; under the lock.
    bool StartIfDue();

    std::string address;
    long timeoutMilliseconds;
    Log& log;
    ProbePacing pacing;
    Clock clock;
    void* multi = nullptr;  // the CURLM handle, used by the worker and woken by the destructor

    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;  // handed to the worker
    bool held = false;       // asked for before it was due
    std::chrono::steady_clock::time_point due = std::chrono::steady_clock::time_point::min();
    int failures = 0;  // offline answers in a row
    bool busy = false;
    bool stopping = false;
    std::optional<bool> answer;
    std::string error;       // of the last answer
    std::string lastLogged;  // so a lasting failure is logged once, not every probe
    std::thread worker;
};

}  // namespace rr
