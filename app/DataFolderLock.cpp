#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rr {

namespace {

// Never through a link (a planted one would have its target created), never waiting on a FIFO. An
// existing lock file in a folder the player may not write still locks, read only.
int OpenLockFile(const std::filesystem::path& file) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int opened = open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    if (opened < 0 && (errno == EACCES || errno == EROFS)) {
        const int writeError = errno;
        opened = open(file.c_str(), O_RDONLY | kFlags);
        if (opened < 0) {
            errno = writeError;
        }
    }
    return opened;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) {
        close(fd);
    }
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder) {
    if (fd >= 0) {
        return true;
    }
    heldElsewhere = false;
    failure.clear();
    const std::filesystem::path file = folder / kFileName;
    const int opened = OpenLockFile(file);
    if (opened < 0) {
        failure = "cannot open " + file.string() + ": " +
                  (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = file.string() + " is not a regular file";
        close(opened);
        return false;
    }
    if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere = errno == EWOULDBLOCK;
        failure = heldElsewhere ? "" : "cannot lock " + file.string() + ": " + std::strerror(errno);
        close(opened);
        return false;
    }
    fd = opened;
    return true;
}

}  // namespace rr
