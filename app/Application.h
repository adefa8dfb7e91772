#pragma once
// Boots the game from the command line and runs its frames until it quits, through one loop over a
// backend: the desktop window (SDL), or headless at a fixed 60 frames per second.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/replay/Recording.h"

namespace rr {

class Backend;
class DataFolderLock;
class Engine;
class RecordingBackend;
class ReplayBackend;
struct EngineConfig;

class Application {
public:
    explicit Application(Options options) : options(std::move(options)) {}
    // The process exit code: 0 on a normal end, 1 when the game cannot start, 2 for bad input.
    int Run();

private:
    EngineConfig MakeConfig(bool headless) const;
    // A replay's: everything the game reads comes from the recording's start.
    EngineConfig MakeReplayConfig() const;
    // Reads the script or the recording and checks the options that need more than their own text;
    // the message for the first that fails, empty when all are good.
    std::string CheckInput();
    std::string CheckReplay();
    // Creates the engine with the game's scenes and opens the first one; nullptr after an error
    // message for bad input. A recorded session's start is taken before the first scene runs.
    std::unique_ptr<Engine> Boot(const EngineConfig& config, int& exitCode);
    // Makes sure of the data folder and takes its lock; 0 when the game may play on, else the exit code
    // after a message.
    int ClaimDataFolder(DataFolderLock& lock);
    // Wraps the backend that shows the frames for a recorded session or a replay.
    int Start(Backend& display, bool headless);
    // The one run loop, whichever backend shows the frames.
    int Play(Backend& backend, bool headless);
    // The recorded session written to --record at the end; false after a message when it fails.
    bool SaveRecording() const;

    Options options;
    ScriptParseResult script;
    std::string scriptText;
    std::optional<Recording> replay;
    std::filesystem::path dataFolder;      // the session's data folder, once claimed
    std::filesystem::path replayFolder;    // a replay's fresh data folder, removed at the end
    RecordingBackend* recorder = nullptr;  // the session's, while it plays; none in a replay
    ReplayBackend* player = nullptr;       // a replay's, while it plays
};

}  // namespace rr
