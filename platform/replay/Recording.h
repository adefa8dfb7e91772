#pragma once
// A recorded session: what the game needs to run it again exactly. The start holds every value the
// game reads once (seed, play area, device values, the wall clock, the starting preferences and the
// other data files the game reads at its start, which ad service and connectivity probe answered,
// the script that played); the frames hold the real time each frame covered and the platform's input
// and notices that arrived before it, in arrival order; the answers hold what the platform's services
// told the game that no frame decides (the network, a screen capture, the opener, the clipboard, the
// desktop's notifications), each with the frame it came in. The game clock, the bot and the script
// follow from these, so they are not recorded.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace rr {

struct RecordedEvent {
    enum class Kind : std::uint8_t { Input, Pause, Resume, Close };

    Kind kind = Kind::Input;
    InputEvent input;  // Input only
};

struct RecordedFrame {
    double seconds = 0;            // real time the frame covered
    std::uint32_t eventCount = 0;  // its events: the next ones in Recording::events
};

// A file of the data folder as it was when the session started, restored into the replay's own folder.
struct RecordedDataFile {
    std::string name;  // one of RecordingFile::SnapshotNames()
    std::string bytes;
};

// One answer of a platform service, in the order the game took them.
struct RecordedAnswer {
    enum class Service : std::uint8_t { Connectivity, Capture, Opener, Clipboard, Notification };
    static constexpr std::size_t kServiceCount = 5;

    std::uint32_t frame = 0;  // the engine's frame count when the game took it
    Service service = Service::Connectivity;
    bool success = false;  // online; captured; started; copied; shown
    // Capture: the picture's size. Text: a failure's reason; a shown notification's presenter.
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::string text;
};

struct RecordingStart {
    enum class AdService : std::uint8_t { Scripted, LocalVideo };

    std::string gameVersion;
    std::uint32_t seed = 1;
    int screenWidth = 1080;  // the play area
    int screenHeight = 1920;
    float screenDpi = 160.0f;
    bool headless = true;
    bool autoplay = false;
    std::string sceneAfterSplash;
    std::string deviceModel;
    std::int32_t language = 0;  // SystemLanguage
    std::string cultureLocale;
    std::int64_t clockStartMicroseconds = 0;  // the system clock at start, since the epoch
    double clockOffsetSeconds = 0;
    AdService adService = AdService::Scripted;
    double adVideoSeconds = 0;
    std::string script;                       // the script's text; empty when none played
    std::string preferences;                  // the stored preferences at start, as one JSON object
    std::vector<RecordedDataFile> dataFiles;  // the other files read at start that were there
    std::string connectivityProbe;            // its name: "scripted", "http"
    // Set on a kept best run: its mode ("normal" or "turbo") and score. Empty for a whole session.
    std::string runMode;
    std::int32_t runScore = 0;

    std::chrono::system_clock::time_point ClockStart() const {
        return std::chrono::system_clock::time_point{} +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::microseconds{clockStartMicroseconds});
    }
};

struct Recording {
    RecordingStart start;
    std::vector<RecordedFrame> frames;
    std::vector<RecordedEvent> events;  // every frame's, in frame order
    std::vector<RecordedAnswer> answers;
};

}  // namespace rr
