#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "content/scenes/GameScenes.h"
#include "platform/engine/Engine.h"

namespace rr {

const char* GameVersion();

namespace {

EngineConfig MakeConfig(const Options& options) {
    EngineConfig config;
    config.headless = true;
    config.seed = options.seed.value_or(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
    if (options.width) {
        config.screen.width = *options.width;
        config.screen.height = *options.height;
    }
    config.device.model = options.deviceModel;
    config.device.language = options.language;
    config.device.clockOffsetSeconds = options.clockOffsetSeconds;
    config.device.persistentDataFolder = options.dataDir;
    config.tracePath = options.tracePath;
    config.sceneAfterSplash = options.scene.value_or("");
    config.autoplay = options.autoplay;
    // --print-prefs prints JSON on standard output; keep the log off it and off standard error.
    config.logToStderr = !options.printPrefs;
    return config;
}

}  // namespace

int Application::Run() {
    if (options.help) {
        std::cout << "Rillrunner " << GameVersion() << "\n\n" << OptionsHelp();
        return 0;
    }
    ScriptParseResult script;
    if (!options.scriptPath.empty()) {
        script = Script::Load(options.scriptPath.string());
        if (!script.error.empty()) {
            std::cerr << "rillrunner: " << options.scriptPath.string() << ": " << script.error << "\n";
            return 2;
        }
    }
    Engine engine(MakeConfig(options));
    if (!options.headless) {
        engine.log.Info("No window backend in this build yet; running headless");
    }
    if (!options.tracePath.empty() && !engine.trace.IsOpen()) {
        std::cerr << "rillrunner: cannot write the trace file " << options.tracePath.string() << "\n";
        return 2;
    }
    GameScenes::Register(engine);
    if (options.scene && engine.scenes.BuildIndexOf(*options.scene) < 0) {
        std::cerr << "rillrunner: unknown scene '" << *options.scene << "'\n";
        return 2;
    }
    engine.scenes.LoadScene(engine.scenes.BuildList().front());
    if (options.scene) {
        // Until the splash screen leads on by itself, the development scene opens right after it.
        engine.scenes.LoadScene(*options.scene);
    }
    if (options.printPrefs) {
        std::cout << engine.prefs.ToJson().dump() << "\n";
        return 0;
    }
    ScriptPlayer player(engine, std::move(script.commands));
    constexpr double kFrameTime = 1.0 / 60.0;
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        player.BeforeFrame(engine.time.FrameCount() + 1, engine.time.RealTime() + kFrameTime);
        engine.RunFrame(kFrameTime);
        if (engine.QuitRequested()) {
            break;
        }
    }
    engine.SendApplicationQuit();
    return 0;
}

}  // namespace rr
