// Decodes arbitrary bytes as a recording and aborts when what it accepts breaks what a replay relies
// on: every frame's events are there, frame times are finite and in range, service answers come in
// frame order within the recording, and the start's data files have only the known names, each once.
// ASan and UBSan catch the rest. Each input is decoded twice: as it is (almost every mutation breaks
// the checksum, so this is the refusal), and with its last four bytes made the checksum of the rest,
// so that mutations reach the decoders behind the check.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include <zlib.h>

#include "platform/replay/RecordingFile.h"

namespace {

void Check(std::span<const std::uint8_t> bytes) {
    rr::RecordingReadResult read = rr::RecordingFile::Decode(bytes, RR_VERSION);
    if (!read.ok()) {
        if (read.message.empty()) {
            std::abort();
        }
        return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> given(data, size);
    Check(given);
    if (size < 4) {
        return 0;
    }
    // The file's CRC-32 of everything before it, little-endian.
    std::vector<std::uint8_t> sealed(given.begin(), given.end());
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size - 4)));
    for (std::size_t i = 0; i < 4; ++i) {
        sealed[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    Check(sealed);
    return 0;
}
