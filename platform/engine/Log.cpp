#include "platform/engine/Log.h"

#include <system_error>

namespace rr {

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
    if (writing) {
        return;
    }
    writing = true;
    if (echoToStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (file != nullptr) {
        int written =
            std::fprintf(file, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        std::fflush(file);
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
    file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return false;
    }
    RotateIfNeeded();
    return file != nullptr;
}

void Log::CloseFile() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}

void Log::RotateIfNeeded() {
    if (file == nullptr || fileBytes <= fileLimit) {
        return;
    }
    std::fclose(file);
    std::error_code ec;
    std::filesystem::path old = filePath;
    old += ".1";
    std::filesystem::rename(filePath, old, ec);
    file = std::fopen(filePath.c_str(), ec ? "wb" : "ab");
    fileBytes = 0;
}

}  // namespace rr
