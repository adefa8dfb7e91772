#pragma once
// The command line of `rillrunner`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rr {

struct Options {
    bool headless = false;
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<std::int64_t> frames;
    std::filesystem::path scriptPath;
    std::filesystem::path tracePath;
    std::optional<std::string> deviceModel;
    std::optional<std::string> language;
    double clockOffsetSeconds = 0;
    bool printPrefs = false;
    std::optional<std::string> scene;
    bool autoplay = false;
    bool fullscreen = false;
    bool reportMemory = false;           // log the process's peak resident memory at exit
    std::optional<double> screenshotAt;  // window only: seconds of real time
    std::filesystem::path screenshotPath;
    std::filesystem::path recordPath;  // the whole session is written here at the end
    std::filesystem::path replayPath;  // plays this recording instead of a new session
    bool help = false;
    bool version = false;
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

OptionsResult ParseOptions(const std::vector<std::string>& args);
std::string OptionsHelp();

}  // namespace rr
