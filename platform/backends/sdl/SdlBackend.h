#pragma once
// SDL backend: the desktop game's window, renderer, sound and input behind the run loop's Backend
// interface. Implements: a resizable window (see SdlWindow), the portrait play area drawn by
// SdlRenderer, sound through SdlAudioDevice (a machine without sound plays silent), gamepad rumble
// for vibration, the system clipboard, frame times from the performance counter and pacing to the engine's
// target rate where vsync does not hold it. Not: several windows, a choice of display.

#include <SDL.h>

#include "platform/backends/Backend.h"
#include "platform/backends/sdl/SdlAudioDevice.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"

namespace rr {

class SdlBackend : public Backend {
public:
    ~SdlBackend() override { Close(); }

    bool Open(const BackendSettings& settings, Log& log, std::string& why) override;
    int DrawableWidth() const override { return window.width(); }
    int DrawableHeight() const override { return window.height(); }
    bool Attach(Engine& engine, std::string& why) override;
    bool BeginFrame(Engine& engine, double& frameSeconds) override;
    void Draw(const DrawList& list, std::int64_t frame) override { renderer.Draw(list, frame); }
    bool Screenshot(const std::filesystem::path& file, std::string& error) override {
        return renderer.Screenshot(file, error);
    }
    bool CapturePlayArea(Atlas& pixels, std::string& error) override {
        return renderer.CapturePlayArea(pixels, error);
    }
    void EndFrame(Engine& engine) override;
    void Close() override;

    // A message box for the player when the game cannot start (no window is needed); false when the
    // desktop has no way to show one.
    static bool ShowMessage(const std::string& title, const std::string& text);
    // Whether a window would be seen. With no display SDL falls back to its offscreen or dummy
    // video driver, which show nothing; they count only when SDL_VIDEODRIVER names them. False, with
    // the reason in `why`, when SDL has no driver or only one of those. Leaves SDL's video shut.
    static bool FindDisplay(std::string& why);

private:
    SdlWindow window;
    SdlRenderer renderer;
    SdlAudioDevice sound;
    double frequency = 1.0;
    Uint64 frameStart = 0;
    bool firstFrame = true;
};

}  // namespace rr
