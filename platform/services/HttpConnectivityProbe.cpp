/*
 * Runs HTTP requests on a worker thread and hands each result to the polling thread. A request
 * moves through flags guarded by one mutex: Request sets `held`, StartIfDue turns that into
 * `requested` once the clock allows, and Work turns it into `busy`, fetches without the lock and
 * stores the answer. TakeAnswer must be polled, since it collects the answer, sets the next due
 * time and releases a held request.
 */
#include "platform/services/HttpConnectivityProbe.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"

namespace rr {

namespace {

// The worker checks for a stop at least this often while a request is under way.
constexpr int kPollMilliseconds = 200;

size_t DiscardBody(char*, size_t size, size_t count, void*) {
    // libcurl treats any other count as a write error, which would make a good answer look like a
    // failure.
    return size * count;
}

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpConnectivityProbe::HttpConnectivityProbe(std::string address, double timeoutSeconds, Log& log,
                                             ProbePacing pacing, Clock clock)
    : address(std::move(address)),
      timeoutMilliseconds(static_cast<long>(timeoutSeconds * 1000.0)),
      log(log),
      pacing(pacing),
      clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {
    InitialiseCurlOnce();
    multi = curl_multi_init();
    if (multi == nullptr) {
        log.Error("Connectivity: could not start the web request library; the game counts as offline");
    }
    // The worker starts last, when the fields it reads are set. It runs even without a multi
    // handle: Fetch then returns an error text, which becomes an offline answer.
    worker = std::thread([this] { Work(); });
}

HttpConnectivityProbe::~HttpConnectivityProbe() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // A worker waiting for a request is woken by the condition variable, one inside
    // curl_multi_poll by the wakeup call. The handle is cleaned up only after the join, because
    // the worker may use it until then.
    wake.notify_all();
    if (multi != nullptr) {
        curl_multi_wakeup(static_cast<CURLM*>(multi));
    }
    worker.join();
    if (multi != nullptr) {
        curl_multi_cleanup(static_cast<CURLM*>(multi));
    }
}

std::chrono::steady_clock::duration HttpConnectivityProbe::WaitAfter(int failures) const {
    // With the default pacing, 1, 2 and 3 failures give 4, 8 and 16 s; 5 would give 64 and is cut
    // to 60. The exponent stops at 30 to keep the product bounded, and the cap is never below the
    // interval.
    const double seconds = failures == 0
                               ? pacing.intervalSeconds
                               : std::min(std::ldexp(pacing.intervalSeconds, std::min(failures, 30)),
                                          std::max(pacing.longestWaitSeconds, pacing.intervalSeconds));
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

bool HttpConnectivityProbe::StartIfDue() {
    if (!held || clock() < due) {
        return false;
    }
    held = false;
    requested = true;
    return true;
}

void HttpConnectivityProbe::Request() {
    bool started = false;
    {
        std::lock_guard lock(mutex);
        // At most one request exists at a time, whether held, handed over or being fetched.
        if (busy || requested || held) {
            return;
        }
        // An answer nobody took is dropped, so the next one taken belongs to this request.
        answer.reset();
        held = true;
        started = StartIfDue();
    }
    if (started) {
        wake.notify_all();
    }
}

std::optional<bool> HttpConnectivityProbe::TakeAnswer() {
    std::optional<bool> taken;
    bool started = false;
    {
        std::lock_guard lock(mutex);
        started = StartIfDue();
        if (answer) {
            // The exchange empties the slot, so each answer is returned once. The next wait counts
            // from this moment, not from when the fetch ended.
            taken = std::exchange(answer, std::nullopt);
            failures = *taken ? 0 : failures + 1;
            due = clock() + WaitAfter(failures);
            // The log is the main thread's, so failures are written from here.
            if (error != lastLogged) {
                lastLogged = error;
                if (!error.empty()) {
                    log.Info("Connectivity: " + address + " did not answer (" + error + ")");
                }
            }
        }
    }
    if (started) {
        wake.notify_all();
    }
    return taken;
}

bool HttpConnectivityProbe::Stopping() {
    std::lock_guard lock(mutex);
    return stopping;
}

void HttpConnectivityProbe::Work() {
    for (;;) {
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || requested; });
            if (stopping) {
                return;
            }
            // Both flags change under one lock, so Request never sees a gap in which a second
            // request could slip in.
            requested = false;
            busy = true;
        }
        // Fetched without the lock, so the polling thread is not held up by the network.
        std::string failure = Fetch();
        std::lock_guard lock(mutex);
        busy = false;
        if (stopping) {
            return;
        }
        error = std::move(failure);
        answer = error.empty();
    }
}

std::string HttpConnectivityProbe::Fetch() {
    auto* handle = static_cast<CURLM*>(multi);
    CURL* easy = handle != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        return "the web request library is not available";
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMilliseconds);
    // Keeps libcurl from using signals for time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_multi_add_handle(handle, easy);

    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        int running = 0;
        if (curl_multi_perform(handle, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(handle, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                finished = true;
            }
        }
        if (finished) {
            break;
        }
        if (Stopping()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Sleeps until there is network activity, a wakeup or the poll limit, then the loop looks
        // again.
        curl_multi_poll(handle, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // The easy handle leaves the multi handle before it is freed, as libcurl requires; `multi`
    // itself stays for the next request.
    curl_multi_remove_handle(handle, easy);
    curl_easy_cleanup(easy);
    if (result == CURLE_OK) {
        return {};
    }
    return errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(result));
}

}  // namespace rr
