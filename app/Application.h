#pragma once
// Boots the game from the command line and runs its frames until it quits, through one loop over a
// backend: the desktop window (SDL), or headless at a fixed 60 frames per second.

#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Script.h"

namespace rr {

class Backend;
class Engine;
struct EngineConfig;

class Application {
public:
    explicit Application(Options options) : options(std::move(options)) {}
    // The process exit code: 0 on a normal end, 1 when the game cannot start, 2 for bad input.
    int Run();

private:
    EngineConfig MakeConfig(bool headless) const;
    // Reads the script and checks the options that need more than their own text; the message for
    // the first that fails, empty when all are good.
    std::string CheckInput();
    // Creates the engine with the game's scenes and opens the first one; nullptr after an error
    // message for bad input.
    std::unique_ptr<Engine> Boot(const EngineConfig& config, int& exitCode) const;
    // The one run loop, whichever backend shows the frames.
    int Play(Backend& backend, bool headless);

    Options options;
    ScriptParseResult script;
};

}  // namespace rr
