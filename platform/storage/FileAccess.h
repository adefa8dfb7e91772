#pragma once
// Opening files that someone else may have put in the game's way: a path from the command line, a
// file in a data folder. A read never waits on a FIFO nor runs on without end (a device, a link to
// /dev/zero): only a regular file of a bounded size is read. A write never waits for a FIFO's
// reader, and in the data folder it does not follow a planted link. No descriptor opened here is
// handed to a program the game starts.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace rr {

class FileAccess {
public:
    // Far beyond any settings or language file the game ships.
    static constexpr std::uintmax_t kMaxTextFileBytes = 16u << 20;

    enum class Write { Truncate, Append };
    enum class Links { Follow, Refuse };

    // Why a file cannot be read as a regular file of at most maxBytes (empty when it can), found
    // before anything is read; `size` is its size when it can.
    static std::string CheckRegular(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                    std::uintmax_t& size);
    // The whole file, when it is a regular file of at most maxBytes; false with why otherwise.
    static bool ReadRegular(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes,
                            std::string& why);
    // A stream for writing (created 0644 unless it exists), or nullptr with why. A FIFO opens only
    // while something reads it.
    static std::FILE* OpenForWriting(const std::filesystem::path& file, Write mode, Links links,
                                     std::string& why);
};

}  // namespace rr
