#pragma once
// One game at a time on a data folder. Each running game holds the progress in memory and stores
// what it changes, so a second one on the same folder would store its older values over what the
// first earned. The lock is the kernel's (flock on `rillrunner.lock` in the folder): it goes with the
// process however that ends, so a game killed or crashed never leaves the folder locked.

#include <filesystem>
#include <string>

namespace rr {

class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // True once this process holds the folder. False when another process holds it
    // (HeldElsewhere), and also when no lock can be made there (Failure says why: the lock file is a
    // folder or a link, the folder is missing or unwritable, the file system has no locks): a game
    // that cannot know it plays alone does not play.
    bool Acquire(const std::filesystem::path& folder);
    bool HeldElsewhere() const { return heldElsewhere; }
    const std::string& Failure() const { return failure; }

    static constexpr const char* kFileName = "rillrunner.lock";

private:
    int fd = -1;
    bool heldElsewhere = false;
    std::string failure;
};

}  // namespace rr
