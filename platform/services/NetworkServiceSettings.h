#pragma once
// The addresses and ids of the network services, from <data>/settings.json:
//   {"connectivity": {"enabled": true, "probeAddress": "https://…", "timeoutSeconds": 4,
//                     "intervalSeconds": 2, "headless": false},
//    "push": {"applicationId": "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"}}
// "enabled": false asks the network nothing at all (the game then takes itself to be online, as its
// services here need no network to work). "intervalSeconds" is the least time between two probes on
// the machine's clock, doubled after each offline answer up to a minute. "headless": true lets
// headless runs probe the real network too (they use the scripted probe otherwise). A missing or damaged
// file, or a bad value, is logged and leaves the default: no probe address (the probe then counts as offline)
// and no push application id (the game is not registered).

#include <filesystem>
#include <string>

namespace rr {

class Log;

struct NetworkServiceSettings {
    static constexpr double kMaxProbeTimeoutSeconds = 30.0;
    static constexpr double kMaxProbeIntervalSeconds = 60.0;

    bool probeEnabled = true;
    std::string probeAddress;
    double probeTimeoutSeconds = 4.0;
    double probeIntervalSeconds = 2.0;
    bool probeInHeadlessRuns = false;
    std::string pushApplicationId;

    static NetworkServiceSettings Load(const std::filesystem::path& file, Log& log);
};

}  // namespace rr
