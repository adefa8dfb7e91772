/*
 * Stamps each log line with local time and passes it to standard error, the log file and the
 * sinks. Write drives this and calls RotateIfNeeded after a file write; OpenFile calls it too, so
 * an oversized file is moved aside before its first new line. Both rely on fileBytes, a running
 * count kept here. A null file means that file logging is off, while the other outputs go on.
 */
#include "platform/engine/Log.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/storage/FileAccess.h"

namespace rr {

namespace {

// "2026-12-24 21:05:03.217", local time: when a player sends a log, the times say what happened when.
// The trace keeps its own frame and run times, so a seed and a script still give the same trace.
struct Stamp {
    char text[32] = {};

    Stamp() {
        auto now = std::chrono::system_clock::now();
        std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        // Keeps only the part below a second: 1217 ms since the epoch gives 217.
        auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        std::tm local{};
        localtime_r(&seconds, &local);
        std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        // strftime returns the length without the terminator (19 here), so the milliseconds
        // overwrite that terminator.
        std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
    }
};

}  // namespace

Log::~Log() {
    CloseFile();
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    // A line logged from inside a sink is dropped from every output, not queued.
    if (writing) {
        return;
    }
    writing = true;
    Stamp stamp;
    if (echoToStderr) {
        // A string_view need not end in a null, so the precision bounds the read.
        std::fprintf(stderr, "%s [%s] %.*s\n", stamp.text, LevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (file != nullptr) {
        int written = std::fprintf(file, "%s [%s] %.*s\n", stamp.text, LevelName(level),
                                   static_cast<int>(text.size()), text.data());
        std::fflush(file);
        // fprintf returns a negative number on failure, which would wrap to a huge unsigned count.
        if (written > 0) {
            fileBytes += static_cast<std::uintmax_t>(written);
        }
        RotateIfNeeded();
    }
    for (auto& sink : sinks) {
        sink(level, text);
    }
    writing = false;
}

bool Log::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    CloseFile();
    filePath = path;
    fileLimit = maxBytes;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    fileBytes = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    if (ec) {
        fileBytes = 0;
    }
    // Never through a link: in a shared folder one could point the log at another file of the player's.
    std::string why;
    file = FileAccess::OpenForWriting(path, FileAccess::Write::Append, FileAccess::Links::Refuse, why);
    if (file == nullptr) {
        return false;
    }
    RotateIfNeeded();
    // Rotation may have failed to reopen the file, so this is checked again.
    return file != nullptr;
}

void Log::CloseFile() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}

void Log::RotateIfNeeded() {
    // A file of exactly fileLimit bytes stays; one byte more rotates it.
    if (file == nullptr || fileBytes <= fileLimit) {
        return;
    }
    std::fclose(file);
    std::error_code ec;
    std::filesystem::path old = filePath;
    old += ".1";
    std::filesystem::rename(filePath, old, ec);
    std::string why;
    // After a failed rename the old lines are still at filePath, so truncating keeps the size cap
    // at their cost.
    file = FileAccess::OpenForWriting(filePath, ec ? FileAccess::Write::Truncate : FileAccess::Write::Append,
                                      FileAccess::Links::Refuse, why);
    fileBytes = 0;
}

}  // namespace rr
