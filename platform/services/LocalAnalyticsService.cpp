/*
 * Appends analytics events to a file as lines of JSON and keeps that file under a size cap.
 * Initialise opens the file and enables SendDesignEvent, which builds a line, lets RotateFor make
 * room, then writes. The byte count and the torn-tail flag are read from the disk when the file
 * opens and updated after each write, so sending an event needs no look at the file itself.
 */
#include "platform/services/LocalAnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace rr {

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path file, Log& log, Clock clock,
                                             std::uintmax_t maxBytes)
    : path(std::move(file)), log(log), clock(std::move(clock)), maxBytes(maxBytes) {}

LocalAnalyticsService::~LocalAnalyticsService() {
    CloseFile();
}

std::filesystem::path LocalAnalyticsService::OlderFilePath() const {
    std::filesystem::path older = path;
    older += ".1";
    return older;
}

std::string LocalAnalyticsService::FormatTime(std::chrono::system_clock::time_point when) {
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    long rest = static_cast<long>(millis % 1000);
    // Division rounds toward zero, so times before 1970 need a borrow: -1 ms gives 0 seconds and
    // rest -1, which becomes -1 second and 999 ms, printed as 23:59:59.999.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03ldZ", rest);
    return text;
}

void LocalAnalyticsService::Initialise() {
    if (initialised) {
        return;
    }
    initialised = OpenFile();
}

bool LocalAnalyticsService::OpenFile() {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // A folder that couldn't be created shows up here as a failed open, which is why the error
    // above isn't looked at.
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        log.Warning("Analytics: cannot open " + path.string() + ": " + std::strerror(errno) +
                    "; design events are not recorded");
        return false;
    }
    struct stat info {};
    fileBytes = ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    tornTail = false;
    if (fileBytes > 0) {
        // O_APPEND ignores the offset for writes only; reading needs a descriptor that can read.
        int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (reader >= 0) {
            if (::pread(reader, &last, 1, static_cast<off_t>(fileBytes - 1)) != 1) {
                last = '\n';
            }
            ::close(reader);
        }
        tornTail = last != '\n';
    }
    return true;
}

void LocalAnalyticsService::CloseFile() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

bool LocalAnalyticsService::RotateFor(std::uintmax_t lineBytes) {
    // An empty file is never moved, so a line longer than the cap is still written. With a cap of
    // 1000 and 960 bytes in the file, a 40-byte line stays and a 41-byte one starts a new file.
    if (fileBytes == 0 || fileBytes + lineBytes <= maxBytes) {
        return true;
    }
    CloseFile();
    std::error_code error;
    std::filesystem::rename(path, OlderFilePath(), error);
    if (error && !rotationFailed) {
        log.Warning("Analytics: cannot move " + path.string() + " aside: " + error.message());
    }
    // Cleared by a move that works, so a later failure is logged again.
    rotationFailed = static_cast<bool>(error);
    // Reopened either way: when the move failed the file only grows past its cap.
    if (!OpenFile()) {
        initialised = false;
        return false;
    }
    return true;
}

bool LocalAnalyticsService::SendDesignEvent(std::string_view eventId, std::optional<double> value) {
    if (!initialised || eventId.empty()) {
        return false;
    }
    nlohmann::ordered_json record;
    record["time"] = FormatTime(clock());
    record["event"] = eventId;
    if (value) {
        record["value"] = *value;
    }
    // Invalid UTF-8 in a text is replaced rather than thrown at the game.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    if (!RotateFor(line.size())) {
        return false;
    }
    // Tested after RotateFor, because a move to a fresh file clears the flag and no leading break
    // is then wanted.
    if (tornTail) {
        line.insert(line.begin(), '\n');
    }
    ssize_t written = 0;
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        log.Warning(std::string("Analytics: cannot write an event: ") + std::strerror(errno));
        return false;
    }
    fileBytes += static_cast<std::uintmax_t>(written);
    // A short write counts as a failed event, and the flag makes the next call end the partial
    // line first.
    tornTail = static_cast<std::size_t>(written) < line.size();
    return !tornTail;
}

}  // namespace rr
