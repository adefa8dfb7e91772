#pragma once
// SDL backend: the window and its events. Implements: a portrait, resizable, high-DPI window sized
// to the display at 9:16 (or --size), fullscreen on F11, an icon; mouse, touch (one touch is one
// press: the mouse events SDL makes from touches are dropped), keys and gamepads pushed into the
// engine's input queue (the left stick as the d-pad); focus loss and minimising as the application pause
// notification; gamepad rumble for vibration. Not: several windows, text input, mouse wheel.

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/input/StickKeys.h"

namespace rr {

class Engine;
class Log;
class SdlRenderer;

class SdlWindow {
public:
    struct Settings {
        std::optional<int> width;
        std::optional<int> height;
        bool fullscreen = false;
        std::string title = "Rillrunner";
    };

    ~SdlWindow() { Close(); }

    bool Open(const Settings& settings, Log& log);
    void Close();

    // The drawable size when the window opened; the game's play area is fitted into it.
    int width() const { return drawableWidth; }
    int height() const { return drawableHeight; }
    SDL_Window* Handle() const { return window; }

    // Moves the pending SDL events into the engine; false once the window has been closed.
    bool PumpEvents(Engine& engine, const SdlRenderer* renderer);
    void ToggleFullscreen();
    void Rumble(int milliseconds);
    // A window icon from straight-alpha RGBA pixels.
    void SetIcon(const unsigned char* rgba, int w, int h);

private:
    void HandleKey(Engine& engine, SDL_Keycode key, bool down);
    void HandleButton(Engine& engine, Uint8 button, bool down);
    void SetPaused(Engine& engine, bool paused);

    SDL_Window* window = nullptr;
    std::vector<SDL_GameController*> pads;
    StickKeys stick;
    int drawableWidth = 0;
    int drawableHeight = 0;
    bool paused = false;
    bool sdlStarted = false;
};

}  // namespace rr
