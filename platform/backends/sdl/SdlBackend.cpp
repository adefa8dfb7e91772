// SDL backend: the run loop's backend (see SdlBackend.h).
#include "platform/backends/sdl/SdlBackend.h"

#include <sstream>

#include "platform/device/QuitSignals.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {

// SDL_VIDEODRIVER holds one driver's name or a comma-separated list of them, in any case.
bool DriverAskedFor(const std::string& driver) {
    // SDL answers null when the hint is not set; the empty stream then yields no names and the
    // result is false. With "x11,Dummy" the loop compares "x11", then "Dummy", which matches
    // "dummy".
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::istringstream names(asked != nullptr ? asked : "");
    for (std::string name; std::getline(names, name, ',');) {
        if (SDL_strcasecmp(name.c_str(), driver.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool SdlBackend::Open(const BackendSettings& settings, Log& log, std::string& why) {
    SdlWindow::Settings windowSettings;
    windowSettings.width = settings.width;
    windowSettings.height = settings.height;
    windowSettings.fullscreen = settings.fullscreen;
    windowSettings.title = settings.title;
    if (!window.Open(windowSettings, log)) {
        why = "cannot open a window (is there a display?); run with --headless to play without one";
        return false;
    }
    if (settings.iconRgba != nullptr) {
        window.SetIcon(settings.iconRgba, settings.iconSize, settings.iconSize);
    }
    return true;
}

// Needs the window from Open, since the renderer is created on it, and must come before the first
// frame, since `frequency` is set here.
bool SdlBackend::Attach(Engine& engine, std::string& why) {
    if (!renderer.Open(window.Handle(), engine.screen.width, engine.screen.height, true, engine.log,
                       engine.device.ReadOnlyDataFolder() / "Fonts")) {
        why = "no renderer available";
        return false;
    }
    // The handler keeps a pointer to this backend, so the backend must outlive the engine's last
    // vibration.
    engine.haptics.SetBackend([this](int ms) { window.Rumble(ms); });
    engine.clipboard.Connect([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    // No sound device is no reason to stop: the game runs silent (the device logs why).
    sound.Open(engine.audio, engine.log);
    frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return true;
}

bool SdlBackend::BeginFrame(Engine& engine, double& frameSeconds) {
    Uint64 now = SDL_GetPerformanceCounter();
    // The first frame has no earlier start to measure from, so it counts as 1/60 s. Later ones run
    // from start to start, EndFrame's wait included.
    frameSeconds = firstFrame ? 1.0 / 60.0 : static_cast<double>(now - frameStart) / frequency;
    firstFrame = false;
    frameStart = now;
    // A quit signal closes the game as the window's close does.
    return window.PumpEvents(engine, &renderer) && !QuitSignals::Requested();
}

void SdlBackend::EndFrame(Engine& engine) {
    renderer.Present();
    // Vsync paces most displays; this holds the target rate where it does not.
    int target = engine.time.TargetFrameRate() > 0 ? engine.time.TargetFrameRate() : 60;
    // Measured after Present, so time spent waiting for vsync counts towards the budget and is not
    // waited for twice.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    double budget = 1.0 / target;
    if (spent < budget) {
        // The cast drops the fraction of a millisecond: at 60 frames a second with 10 ms spent,
        // 6.67 ms remain and 6 are asked for.
        SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
}

bool SdlBackend::ShowMessage(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

bool SdlBackend::FindDisplay(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL has no video driver here: ") + SDL_GetError();
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    // Name copied before the video subsystem is shut, as SDL reports no current driver afterwards.
    const std::string driver = current != nullptr ? current : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if ((driver == "offscreen" || driver == "dummy") && !DriverAskedFor(driver)) {
        why = "SDL fell back to its " + driver + " video driver, which shows nothing";
        return false;
    }
    return true;
}

// The renderer goes before the window it draws to. The first call must come while the engine's
// audio system still exists, because closing the sound detaches from it; the destructor's later
// call finds no device and leaves that system alone.
void SdlBackend::Close() {
    sound.Close();
    renderer.Close();
    window.Close();
}

}  // namespace rr
