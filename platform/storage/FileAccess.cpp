#include "platform/storage/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rr {

namespace {

std::string Describe(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// Checks what an open descriptor is, so the answer is about the file read, not one swapped in since.
std::string CheckOpened(int fd, std::uintmax_t maxBytes, std::uintmax_t& size) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return Describe(info.st_mode);
    }
    size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) {
        return "larger than " + std::to_string(maxBytes) + " bytes";
    }
    return {};
}

// Non-blocking, so a FIFO opens at once (and is then refused) instead of waiting for a writer.
int OpenForReading(const std::filesystem::path& file, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? "no such file" : std::strerror(errno);
    }
    return fd;
}

}  // namespace

std::string FileAccess::CheckRegular(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                     std::uintmax_t& size) {
    std::string why;
    const int fd = OpenForReading(file, why);
    if (fd < 0) {
        return why;
    }
    why = CheckOpened(fd, maxBytes, size);
    ::close(fd);
    return why;
}

bool FileAccess::ReadRegular(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes,
                             std::string& why) {
    bytes.clear();
    const int fd = OpenForReading(file, why);
    if (fd < 0) {
        return false;
    }
    std::uintmax_t size = 0;
    why = CheckOpened(fd, maxBytes, size);
    if (!why.empty()) {
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // A file that grows while it is read is taken at the size it had; one that shrinks fails below.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (done != bytes.size()) {
        bytes.clear();
        why = "cannot read it whole";
        return false;
    }
    return true;
}

std::FILE* FileAccess::OpenForWriting(const std::filesystem::path& file, Write mode, Links links,
                                      std::string& why) {
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC;
    flags |= mode == Write::Append ? O_APPEND : O_TRUNC;
    if (links == Links::Refuse) {
        flags |= O_NOFOLLOW;
    }
    const int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0) {
        why = errno == ENXIO   ? "a FIFO that nothing reads"
              : errno == ELOOP ? "a symbolic link"
                               : std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        why = "a folder";
        ::close(fd);
        return nullptr;
    }
    // Writes may wait again, as on any file: only the open had to not.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(fd, mode == Write::Append ? "ab" : "wb");
    if (stream == nullptr) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

}  // namespace rr
