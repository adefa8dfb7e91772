#pragma once
// The recording file: a magic, the format's and the game's version, the session's start, its frames
// and a CRC-32 of everything before it (the layout is in the README, "Replays"). Reading checks every
// length against the bytes left, every count against what it could hold, every value against its
// range and the checksum, so a damaged file is a named outcome with a message, never a crash. A file
// from another version of the game is refused: its frames would not replay the same.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay/Recording.h"

namespace rr {

struct RecordingReadResult {
    enum class Outcome { Read, Unreadable, NotARecording, OtherVersion, Damaged };

    Outcome outcome = Outcome::Unreadable;
    Recording recording;
    std::string message;  // why it was refused; empty when read

    bool ok() const { return outcome == Outcome::Read; }
};

class RecordingFile {
public:
    static constexpr std::string_view kMagic = "RRREPLAY";
    static constexpr std::uint32_t kFormatVersion = 2;
    // Larger files are refused unread: an hour at 60 frames per second with busy input is far less.
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
    static constexpr std::uint32_t kMaxTextBytes = 4u << 20;
    static constexpr double kMaxFrameSeconds = 3600.0;
    // A data file larger than this is left out of a recording (its replay starts without it).
    static constexpr std::uint32_t kMaxDataFileBytes = 16u << 20;
    static constexpr std::uint32_t kMaxAnswerTextBytes = 4096;

    // The data files a recording's start may hold, by name: the databases the game reads at its
    // start (besides the preferences) and their journals. No other name is ever written.
    static std::span<const std::string_view> SnapshotNames();

    static std::vector<std::uint8_t> Encode(const Recording& recording);
    // gameVersion: the running game's; a recording of any other is refused.
    static RecordingReadResult Decode(std::span<const std::uint8_t> bytes, std::string_view gameVersion);

    // Written beside the target and renamed over it, so a failed write leaves the old file whole.
    static bool Save(const std::filesystem::path& file, const Recording& recording, std::string& error);
    static RecordingReadResult Load(const std::filesystem::path& file, std::string_view gameVersion);
};

}  // namespace rr
