// The windowed run: the desktop backend's window, renderer and sound around the engine's frames.
#include <SDL.h>

#include <iostream>

#include "app/Application.h"
#include "app/ScriptPlayer.h"
#include "app/WindowIcon.h"
#include "platform/backends/sdl/SdlAudioDevice.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"

namespace rr {

// The order of the steps matters: the window's size decides the play area in the engine's config,
// and the renderer needs the booted engine's screen, log and data folder. Locals are destroyed in
// reverse order, so the engine goes before the window that its haptics hook refers to. Returns 1
// without a window or renderer, Boot's code when there is no engine, otherwise the engine's quit
// code.
int Application::RunWindowed() {
    Log bootLog(true);
    SdlWindow window;
    SdlWindow::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    if (!window.Open(settings, bootLog)) {
        std::cerr << "rillrunner: cannot open a window (is there a display?); run with --headless to play "
                     "without one\n";
        return 1;
    }
    WindowIcon icon;
    window.SetIcon(icon.pixels.data(), WindowIcon::kSize, WindowIcon::kSize);

    EngineConfig config = MakeConfig(false);
    // The game keeps a portrait play area; a wider or resized window shows it centred.
    config.screen = Screen::FitPlayArea(window.width(), window.height());
    int exitCode = 0;
    std::unique_ptr<Engine> engine = Boot(config, exitCode);
    if (!engine) {
        return exitCode;
    }
    Engine& e = *engine;
    SdlRenderer renderer;
    if (!renderer.Open(window.Handle(), e.screen.width, e.screen.height, true, e.log,
                       e.device.ReadOnlyDataFolder() / "Fonts")) {
        std::cerr << "rillrunner: no renderer available\n";
        return 1;
    }
    e.haptics.SetBackend([&window](int ms) { window.Rumble(ms); });
    // No sound device is no reason to stop: the game runs silent (the device logs why).
    SdlAudioDevice sound;
    sound.Open(e.audio, e.log);

    ScriptPlayer player(e, std::move(script.commands));
    player.findElementCentre = [&e](std::string_view path) { return e.ui.ElementCentre(path, e.screen); };
    player.dumpInterface = [&e] { e.ui.Dump(e.trace, e.screen); };

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool screenshotTaken = false;
    // Without --frames the loop has no limit of its own; with 0 it runs no frame at all.
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        last = now;
        if (frame == 0) {
            // No frame came before this one, so the measured time would be close to zero; the
            // first step is a sixtieth of a second instead.
            dt = 1.0 / 60.0;
        }
        if (!window.PumpEvents(e, &renderer)) {
            break;
        }
        // RunFrame has not run yet, so the coming frame's number and time are worked out here.
        player.BeforeFrame(e.time.FrameCount() + 1, e.time.RealTime() + dt);
        e.RunFrame(dt);
        renderer.Draw(e.render.Build(e), e.time.FrameCount());
        if (options.screenshotAt && !screenshotTaken && e.time.RealTime() >= *options.screenshotAt) {
            // Set before the attempt, so a failure is logged once and not tried again.
            screenshotTaken = true;
            std::string error;
            if (renderer.Screenshot(options.screenshotPath, error)) {
                e.log.Info("Screenshot written to " + options.screenshotPath.string());
            } else {
                e.log.Error("Screenshot failed: " + error);
            }
        }
        renderer.Present();
        // Asked after Present, so the last frame is still shown.
        if (e.QuitRequested()) {
            break;
        }
        // Vsync paces most displays; this holds the target rate where it does not.
        int target = e.time.TargetFrameRate() > 0 ? e.time.TargetFrameRate() : 60;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        double budget = 1.0 / target;
        if (spent < budget) {
            // At 60 frames per second the budget is 16.67 ms; with 10 ms spent, 6.67 remain and
            // the cast cuts that to 6. The check above keeps a negative rest out of the unsigned
            // cast.
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    // Each way out of the loop leads here: a closed window, a quit request or the frame limit.
    e.SendApplicationQuit();
    sound.Close();
    return e.QuitExitCode();
}

}  // namespace rr
