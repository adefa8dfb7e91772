/*
 * Sorts SQLite result codes into damage and everything else, and picks an unused name under which
 * a damaged file can be kept.
 */
#include "platform/storage/DamagedFile.h"

#include <sqlite3.h>

#include <array>
#include <string>
#include <string_view>
#include <system_error>

namespace rr {

namespace {

// SQLite's companion files; a stale one next to a fresh store would be replayed into it.
constexpr std::array<std::string_view, 3> kSidecarSuffixes = {"-journal", "-wal", "-shm"};

// The link itself is examined, so a dangling one counts as existing, and so does a path whose
// status cannot be read.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

bool DamagedFile::IsDamage(int resultCode) {
    // The low byte is the primary code: 267 (SQLITE_CORRUPT_VTAB) gives 11, SQLITE_CORRUPT.
    int primary = resultCode & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::filesystem::path DamagedFile::FreeName(const std::filesystem::path& file) {
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        bool free = !Exists(candidate);
        // A leftover "-wal" alone rules a number out.
        for (std::string_view suffix : kSidecarSuffixes) {
            std::filesystem::path sidecar = candidate;
            sidecar += std::string(suffix);
            free = free && !Exists(sidecar);
        }
        if (free) {
            return candidate;
        }
    }
    return {};
}

}  // namespace rr
