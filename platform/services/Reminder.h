#pragma once
// One scheduled reminder: which one it is (a stable name, so scheduling it again replaces it), what it
// says and when it falls due.

#include <chrono>
#include <string>

namespace rr {

struct Reminder {
    std::string id;
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point due;
};

// The local wall-clock form of a due time ("2025-03-01T08:00:00"), as traces and logs show it.
std::string FormatLocalTime(std::chrono::system_clock::time_point time);

}  // namespace rr
