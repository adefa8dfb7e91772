#pragma once
// The platform log: every line goes to standard error (unless muted), to each added sink (the trace
// adds one) and to a size-capped log file in the persistent data folder.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit Log(bool echoToStderr = true) : echoToStderr(echoToStderr) {}
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void AddSink(Sink sink) { sinks.push_back(std::move(sink)); }
    void ClearSinks() { sinks.clear(); }
    void SetEchoToStderr(bool echo) { echoToStderr = echo; }

    // Opens (appends to) the log file. When it already holds more than maxBytes, or grows past that
    // during the run, it is moved to "<name>.1" (replacing the previous one) and a new file begins,
    // so the log never takes more than about twice maxBytes on disk.
    bool OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes = 512 * 1024);
    void CloseFile();

    static const char* LevelName(LogLevel level);

private:
    void RotateIfNeeded();

    std::vector<Sink> sinks;
    bool echoToStderr = true;
    std::FILE* file = nullptr;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t fileLimit = 0;
    bool writing = false;  // a sink that logs again must not recurse forever
};

}  // namespace rr
