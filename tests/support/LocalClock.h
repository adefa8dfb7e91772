#pragma once
// Clock offsets that put a headless game at a chosen hour of the local day, so that a test of several
// sittings lands on the same side of the game's 08:00 reminder whatever hour it runs at.

#include <ctime>

namespace rr::test {

// Seconds from now to `hour`:00 local time, `days` days on (0: today, may be in the past).
inline long SecondsUntilLocal(int days, int hour) {
    const std::time_t now = std::time(nullptr);
    std::tm at{};
    localtime_r(&now, &at);
    at.tm_mday += days;
    at.tm_hour = hour;
    at.tm_min = 0;
    at.tm_sec = 0;
    at.tm_isdst = -1;
    return static_cast<long>(std::mktime(&at) - now);
}

}  // namespace rr::test
