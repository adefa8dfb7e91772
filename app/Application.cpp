#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

#include "app/ScriptPlayer.h"
#include "app/Version.h"
#include "app/WindowIcon.h"
#include "content/scenes/GameScenes.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdServiceSettings.h"
#include "platform/services/GameServicesSettings.h"
#include "platform/services/LocalGameServices.h"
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

// Headless runs too: the local platform keeps its data in the run's data folder and its dates
// never reach the trace, so runs still repeat.
void InstallGameServices(Engine& engine) {
    GameServicesSettings settings =
        GameServicesSettings::Load(engine.device.ReadOnlyDataFolder() / "settings.json", engine.log);
    Device& device = engine.device;
    engine.SetGameServices(std::make_unique<LocalGameServices>(
        engine.log, device.PersistentDataFolder() / "gameservices.db",
        settings.IdsStartingWith("achievement_"), settings.IdsStartingWith("leaderboard_"),
        [&device] { return device.Now(); }));
}

}  // namespace

EngineConfig Application::MakeConfig(bool headless) const {
    EngineConfig config;
    config.headless = headless;
    config.seed = options.seed.value_or(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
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
    InstallGameServices(*engine);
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
    if (options.headless || options.printPrefs) {
        HeadlessBackend backend;
        return Play(backend, true);
    }
    SdlBackend backend;
    return Play(backend, false);
}

int Application::Play(Backend& backend, bool headless) {
    BackendSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    WindowIcon icon;
    settings.iconRgba = icon.pixels.data();
    settings.iconSize = WindowIcon::kSize;
    std::string why;
    {
        Log bootLog(true);
        if (!backend.Open(settings, bootLog, why)) {
            std::cerr << "rillrunner: " << why << "\n";
            return 1;
        }
    }
    EngineConfig config = MakeConfig(headless);
    // The game keeps a portrait play area: a wider or resized window shows it centred, and a
    // headless --size gives the play area a window of that size would.
    config.screen = Screen::FitPlayArea(backend.DrawableWidth(), backend.DrawableHeight());
    int exitCode = 0;
    std::unique_ptr<Engine> engine = Boot(config, exitCode);
    if (!engine) {
        return exitCode;
    }
    Engine& e = *engine;
    if (options.printPrefs) {
        std::cout << e.prefs.ToJson().dump() << "\n";
        return 0;
    }
    if (!backend.Attach(e, why)) {
        std::cerr << "rillrunner: " << why << "\n";
        return 1;
    }
    ScriptPlayer player(e, std::move(script.commands));
    player.findElementCentre = [&e](std::string_view path) { return e.ui.ElementCentre(path, e.screen); };
    player.dumpInterface = [&e] { e.ui.Dump(e.trace, e.screen); };
    bool screenshotTaken = !options.screenshotAt || headless;
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        double dt = 0.0;
        if (!backend.BeginFrame(e, dt)) {
            break;
        }
        player.BeforeFrame(e.time.FrameCount() + 1, e.time.RealTime() + dt);
        e.RunFrame(dt);
        backend.Draw(e.render.Build(e), e.time.FrameCount());
        if (!screenshotTaken && e.time.RealTime() >= *options.screenshotAt) {
            screenshotTaken = true;
            std::string error;
            if (backend.Screenshot(options.screenshotPath, error)) {
                e.log.Info("Screenshot written to " + options.screenshotPath.string());
            } else {
                e.log.Error("Screenshot failed: " + error);
            }
        }
        backend.EndFrame(e);
        if (e.QuitRequested()) {
            break;
        }
    }
    e.SendApplicationQuit();
    // The sound callback reads the engine: the backend stops before the engine goes.
    backend.Close();
    return e.QuitExitCode();
}

}  // namespace rr
