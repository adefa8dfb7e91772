#pragma once
// A wall-clock date and time in the local time zone, written and read back in the culture's own
// short-date and long-time form (always with a four-digit year, so no value is ambiguous).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace rr {

struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // 1/1/0001 00:00:00, the "never" value.
    static LocalDateTime MinValue() { return {}; }

    bool operator==(const LocalDateTime&) const = default;

    // Years 1..9999, a real calendar day, 00:00:00..23:59:59.
    bool IsValid() const;

    static LocalDateTime FromTimePoint(std::chrono::system_clock::time_point time);
    // Times the clock cannot hold (before 1970, or past its range) are clamped to those limits.
    std::chrono::system_clock::time_point ToTimePoint() const;

    // A culture locale that is not installed is replaced by "C" (logged when a log is given), the same
    // way by both, so text written with it still reads back. Invalid values format as MinValue.
    std::string Format(const std::string& cultureLocale, Log* log = nullptr) const;
    // Rejects anything but exactly one date-time in Format's form, and out-of-range values.
    static std::optional<LocalDateTime> Parse(std::string_view text, const std::string& cultureLocale,
                                              Log* log = nullptr);
};

}  // namespace rr
