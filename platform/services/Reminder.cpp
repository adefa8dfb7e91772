/*
 * Turns a due time into local wall-clock text through localtime_r, giving "?" when the time cannot
 * be converted.
 */
#include "platform/services/Reminder.h"

#include <cstdio>
#include <ctime>

namespace rr {

std::string FormatLocalTime(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return "?";
    }
    char text[64];
    // tm counts years from 1900 and months from 0, so 125 and 2 print as 2025-03.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace rr
