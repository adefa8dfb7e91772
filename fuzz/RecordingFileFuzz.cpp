// Decodes arbitrary bytes as a recording and aborts when what it accepts breaks what a replay relies
// on: every frame's events are there, frame times are finite and in range, service answers come in
// frame order within the recording, and the start's data files have only the known names, each once.
// ASan and UBSan catch the rest.

#include <algorithm>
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
    std::uint32_t lastFrame = 0;
    for (const rr::RecordedAnswer& answer : read.recording.answers) {
        if (answer.frame < lastFrame || answer.frame > read.recording.frames.size() ||
            static_cast<std::size_t>(answer.service) >= rr::RecordedAnswer::kServiceCount) {
            std::abort();
        }
        lastFrame = answer.frame;
    }
    const auto names = rr::RecordingFile::SnapshotNames();
    const auto& files = read.recording.start.dataFiles;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::find(names.begin(), names.end(), files[i].name) == names.end() ||
            files[i].bytes.size() > rr::RecordingFile::kMaxDataFileBytes) {
            std::abort();
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (files[j].name == files[i].name) {
                std::abort();
            }
        }
    }
    return 0;
}
