#pragma once
// The desktop analytics service: every design event becomes one JSON line — {"time", "event",
// and "value" when there is one} — appended to a file in the data folder.
// Each line goes to the file in a single append write, so a crash loses at most the line being
// written; a line torn that way is closed off before the next one, so it never swallows it.
// When the next line would take the file past its cap, the file is moved to "<name>.1" (replacing
// the older one) and a new file begins: the events take at most about twice the cap on disk.
// Not handled: several processes writing one file at the same time.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/AnalyticsService.h"

namespace rr {

class Log;

class LocalAnalyticsService : public AnalyticsService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::uintmax_t kDefaultMaxBytes = 256 * 1024;

    LocalAnalyticsService(std::filesystem::path file, Log& log, Clock clock,
                          std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~LocalAnalyticsService() override;
    LocalAnalyticsService(const LocalAnalyticsService&) = delete;
    LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

    // Opens the file; when it cannot be opened the service logs once and takes no events.
    void Initialise() override;
    bool IsInitialised() const override { return initialised; }
    bool SendDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt) override;
    std::string_view Name() const override { return "local"; }

    const std::filesystem::path& FilePath() const { return path; }
    std::filesystem::path OlderFilePath() const;

    // "2026-12-24T21:05:09.042Z": UTC, milliseconds.
    static std::string FormatTime(std::chrono::system_clock::time_point when);

private:
    bool OpenFile();
    void CloseFile();
    bool RotateFor(std::uintmax_t lineBytes);

    std::filesystem::path path;
    Log& log;
    Clock clock;
    std::uintmax_t maxBytes;
    int fd = -1;
    std::uintmax_t fileBytes = 0;
    bool tornTail = false;  // the file does not end with a line break
    bool initialised = false;
    bool rotationFailed = false;  // said once, not at every event
};

}  // namespace rr
