#pragma once
// What the SQLite stores of the data folder count as a damaged file, and where such a file goes.
// Only a file SQLite itself calls corrupt or not a database is damage; a lock held by another
// process, a full disk or a read-only folder is a passing state of a healthy file, which must stay
// where it is.

#include <filesystem>

namespace rr {

class DamagedFile {
public:
    static constexpr int kMaxCopies = 9999;

    // True for SQLITE_CORRUPT and SQLITE_NOTADB (extended codes too).
    static bool IsDamage(int resultCode);
    // "<file>.damaged-N" with the first N for which neither it nor its SQLite companion files exist,
    // so an older copy is never overwritten; empty when all kMaxCopies are taken.
    static std::filesystem::path FreeName(const std::filesystem::path& file);
};

}  // namespace rr
