// Decodes arbitrary bytes as a recording and aborts when what it accepts breaks what a replay relies
// on: every frame's events are there, frame times are finite and in range. ASan and UBSan catch the rest.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/replay/RecordingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rr::RecordingReadResult read = rr::RecordingFile::Decode(std::span(data, size), RR_VERSION);
    if (!read.ok()) {
        if (read.message.empty()) {
            std::abort();
        }
        return 0;
    }
    std::size_t events = 0;
    for (const rr::RecordedFrame& frame : read.recording.frames) {
        if (!std::isfinite(frame.seconds) || frame.seconds < 0 ||
            frame.seconds > rr::RecordingFile::kMaxFrameSeconds) {
            std::abort();
        }
        events += frame.eventCount;
    }
    if (events != read.recording.events.size()) {
        std::abort();
    }
    return 0;
}
