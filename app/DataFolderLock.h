#pragma once
// One game at a time on a data folder. Each running game holds the progress in memory and stores
// what it changes, so a second one on the same folder would store its older values over what the
// first earned. The lock is the kernel's (flock on `rillrunner.lock` in the folder): it goes with the
// process however that ends, so a game killed or crashed never leaves the folder locked.

#include <filesystem>

namespace rr {

class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // False only when another process holds the folder. A folder where no lock can be made (read
    // only, a file system without locks) is not refused: the game then plays as it would have.
    bool Acquire(const std::filesystem::path& folder);

    static constexpr const char* kFileName = "rillrunner.lock";

private:
    int fd = -1;
};

}  // namespace rr
