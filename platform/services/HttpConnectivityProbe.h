#pragma once
// The desktop's connectivity probe: an HTTP GET of the configured address (libcurl) on a worker
// thread of its own. Online when the request finishes without an error (an HTTP status of 400 or
// more counts as one); offline on anything else, a time-out included. The main thread only hands
// over requests and reads answers, never waits on the network; destruction stops a request under
// way at once. Only http and https addresses are fetched, redirects included.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/ConnectivityProbe.h"

namespace rr {

class Log;

class HttpConnectivityProbe : public ConnectivityProbe {
public:
    HttpConnectivityProbe(std::string address, double timeoutSeconds, Log& log);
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

    std::string address;
    long timeoutMilliseconds;
    Log& log;
    void* multi = nullptr;  // the CURLM handle, used by the worker and woken by the destructor

    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
    bool busy = false;
    bool stopping = false;
    std::optional<bool> answer;
    std::string error;       // of the last answer
    std::string lastLogged;  // so a lasting failure is logged once, not every probe
    std::thread worker;
};

}  // namespace rr
