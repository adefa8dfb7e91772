#pragma once
// Desktop opener: starts the desktop's opener program (xdg-open) directly with an argument vector
// (posix_spawnp, never through a shell), its standard input on /dev/null and none of the game's
// other descriptors beyond standard output and error, and does not wait for it; finished openers are
// reaped at the next request and at the end. The spawner can be replaced, so tests see the exact
// vector without starting anything. Not: knowing whether a browser came up.

#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace rr {

class SystemUrlOpener : public UrlOpener {
public:
    // argv[0] is the program, looked up in PATH; false with the reason when it could not start.
    using Spawner = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    // Told of every start's outcome and, on failure, its reason (a recorded session keeps them).
    using LaunchObserver = std::function<void(bool started, const std::string& error)>;

    SystemUrlOpener(Log& log, Trace& trace, std::string program = "xdg-open", Spawner spawner = {});
    ~SystemUrlOpener() override;

    void ObserveLaunches(LaunchObserver observer) { launchObserver = std::move(observer); }

protected:
    bool Launch(const std::string& target) override;

private:
    bool Spawn(const std::vector<std::string>& argv, std::string& error);
    void ReapFinished();

    std::string program;
    Spawner spawner;
    LaunchObserver launchObserver;
    std::vector<pid_t> children;
};

}  // namespace rr
