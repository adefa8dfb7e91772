/*
 * Keeps one process per data folder by holding an exclusive flock from a successful Acquire until
 * destruction.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace rr {

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) {
        close(fd);
    }
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder) {
    if (fd >= 0) {
        return true;
    }
    const std::filesystem::path file = folder / kFileName;
    const int opened = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (opened < 0) {
        return true;
    }
    if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close can change errno; only a lock held elsewhere refuses the caller.
        const bool held = errno == EWOULDBLOCK;
        close(opened);
        return !held;
    }
    // Stays open because closing it releases the lock.
    fd = opened;
    return true;
}

}  // namespace rr
