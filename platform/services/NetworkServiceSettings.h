#pragma once
// The addresses and ids of the network services, from <data>/settings.json:
//   {"connectivity": {"probeAddress": "https://…", "timeoutSeconds": 4, "headless": false},
//    "push": {"applicationId": "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"}}
// "headless": true lets headless runs probe the real network too (they use the scripted probe
// otherwise). A missing or damaged file, or a bad value, is logged and leaves the default: no probe
// address (the probe then counts as offline) and no push application id (the game is not registered).

#include <filesystem>
#include <string>

namespace rr {

class Log;

struct NetworkServiceSettings {
    static constexpr double kMaxProbeTimeoutSeconds = 30.0;

    std::string probeAddress;
    double probeTimeoutSeconds = 4.0;
    bool probeInHeadlessRuns = false;
    std::string pushApplicationId;

    static NetworkServiceSettings Load(const std::filesystem::path& file, Log& log);
};

}  // namespace rr
