#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

#include "app/ScriptPlayer.h"
#include "app/Version.h"
#include "content/scenes/GameScenes.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdServiceSettings.h"
#include "platform/services/LocalVideoAdMediation.h"

namespace rr {

namespace {

void InstallAdService(Engine& engine) {
    // Headless runs keep the engine's scripted service, so scripts and tests decide every video.
    if (engine.Config().headless) {
        return;
    }
    AdServiceSettings settings =
        AdServiceSettings::Load(engine.device.ReadOnlyDataFolder() / "settings.json", engine.log);
    if (settings.service == AdServiceSettings::Service::LocalVideo) {
        engine.SetAdMediation(std::make_unique<LocalVideoAdMediation>(engine, settings.videoSeconds));
    }
}

}  // namespace

EngineConfig Application::MakeConfig(bool headless) const {
    EngineConfig config;
    config.headless = headless;
    config.seed = options.seed.value_or(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
    if (options.width) {
        // The same play area a window of this size would give, so a headless run plays like it.
        config.screen = Screen::FitPlayArea(*options.width, *options.height);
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

std::unique_ptr<Engine> Application::Boot(const EngineConfig& config, int& exitCode) const {
    auto engine = std::make_unique<Engine>(config);
    // Checked before anything was written; this catches a trace that went away since.
    if (!options.tracePath.empty() && !engine->trace.IsOpen()) {
        std::cerr << "rillrunner: cannot write the trace file " << options.tracePath.string() << "\n";
        exitCode = 2;
        return nullptr;
    }
    InstallAdService(*engine);
    GameScenes::Register(*engine);
    engine->scenes.LoadScene(engine->scenes.BuildList().front());
    return engine;
}

std::string Application::CheckInput() {
    if (!options.scriptPath.empty()) {
        script = Script::Load(options.scriptPath.string());
        if (!script.error.empty()) {
            return options.scriptPath.string() + ": " + script.error;
        }
    }
    const auto& scenes = GameScenes::BuildList();
    if (options.scene && std::find(scenes.begin(), scenes.end(), *options.scene) == scenes.end()) {
        return "unknown scene '" + *options.scene + "'";
    }
    // Last, as the only check that may leave something behind: an empty trace file, which the run
    // then writes.
    if (!options.tracePath.empty() && !std::ofstream(options.tracePath, std::ios::app)) {
        return "cannot write the trace file " + options.tracePath.string();
    }
    return {};
}

int Application::Run() {
    if (options.help) {
        std::cout << "Rillrunner " << GameVersion() << "\n\n" << OptionsHelp();
        return 0;
    }
    if (options.version) {
        std::cout << "Rillrunner " << GameVersion() << "\n";
        return 0;
    }
    // All of the input is checked before the engine opens the data folder, so a refused command
    // line leaves no preferences and no log behind.
    if (std::string error = CheckInput(); !error.empty()) {
        std::cerr << "rillrunner: " << error << "\n";
        return 2;
    }
    // Without its data the game could only show an empty screen: say where it looked and stop.
    std::vector<std::filesystem::path> looked;
    if (!Device::FindReadOnlyDataFolder(&looked)) {
        std::cerr << "rillrunner: cannot find the game's data (a folder holding AssetBundles); looked in:\n";
        for (const auto& place : looked) {
            std::cerr << "  " << place.string() << "\n";
        }
        return 1;
    }
    return options.headless || options.printPrefs ? RunHeadless() : RunWindowed();
}

int Application::RunHeadless() {
    int exitCode = 0;
    std::unique_ptr<Engine> engine = Boot(MakeConfig(true), exitCode);
    if (!engine) {
        return exitCode;
    }
    if (options.printPrefs) {
        std::cout << engine->prefs.ToJson().dump() << "\n";
        return 0;
    }
    ScriptPlayer player(*engine, std::move(script.commands));
    Engine& e = *engine;
    player.findElementCentre = [&e](std::string_view path) { return e.ui.ElementCentre(path, e.screen); };
    player.dumpInterface = [&e] { e.ui.Dump(e.trace, e.screen); };
    constexpr double kFrameTime = 1.0 / 60.0;
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        player.BeforeFrame(e.time.FrameCount() + 1, e.time.RealTime() + kFrameTime);
        e.RunFrame(kFrameTime);
        if (e.QuitRequested()) {
            break;
        }
    }
    e.SendApplicationQuit();
    return e.QuitExitCode();
}

}  // namespace rr
