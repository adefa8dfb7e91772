// SDL backend: the window and its events (see SdlWindow.h).
#include "platform/backends/sdl/SdlWindow.h"

#include <algorithm>

#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/engine/Engine.h"

namespace rr {

// The size is chosen in order: both values from settings, else one made from the display, then the
// desktop size for fullscreen. A false return may leave SDL started; Close, which the destructor
// also runs, undoes that.
bool SdlWindow::Open(const Settings& settings, Log& log) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // still sent, but marked and dropped below
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse never makes touches
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        log.Error(std::string("Window: SDL could not start: ") + SDL_GetError());
        return false;
    }
    // Set before anything else can fail, so that Close shuts the subsystems down even when no
    // window was made.
    sdlStarted = true;
    int w = settings.width.value_or(0);
    int h = settings.height.value_or(0);
    // A size counts only when both sides are positive; with one missing, both come from the
    // display.
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, 540, 960};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
            // Written again in case the failed call changed the rectangle.
            usable = SDL_Rect{0, 0, 540, 960};
        }
        // Nine tenths of the usable height, leaving room for the window's frame: 1080 gives 972
        // high and 546 wide. When that is too wide, the width leads instead: a usable 400x1000
        // gives 900 and 506 first, then 400 and 711.
        h = std::max(480, static_cast<int>(usable.h * 0.9));
        w = h * 9 / 16;
        if (w > usable.w) {
            w = std::max(270, usable.w);
            h = w * 16 / 9;
        }
    }
    SDL_DisplayMode desktop;
    if (settings.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // The display's own size from the start: without a window manager to honour the fullscreen
        // request the window would keep its first size.
        w = desktop.w;
        h = desktop.h;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (settings.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window == nullptr) {
        log.Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return false;
    }
    // High-DPI windows can have more pixels than window units, so the size is asked for in pixels.
    // If SDL reports nothing usable, the requested size stands in.
    SDL_GetWindowSizeInPixels(window, &drawableWidth, &drawableHeight);
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        drawableWidth = w;
        drawableHeight = h;
    }
    log.Info("Window: " + std::to_string(drawableWidth) + "x" + std::to_string(drawableHeight));
    return true;
}

// May run more than once, since each step leaves its member empty or false. Pads and window go
// first, while the subsystems they belong to are still running.
void SdlWindow::Close() {
    for (SDL_GameController* pad : pads) {
        SDL_GameControllerClose(pad);
    }
    pads.clear();
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        sdlStarted = false;
    }
}

void SdlWindow::SetIcon(const unsigned char* rgba, int w, int h) {
    // The surface borrows the caller's pixels, with w * 4 bytes to a row. On a little-endian
    // machine ABGR8888 means the bytes lie in memory as R, G, B, A.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        // Frees only the surface; the pixels stay the caller's. SDL keeps its own copy of the
        // icon, so they need to last only for this call.
        SDL_FreeSurface(icon);
    }
}

void SdlWindow::ToggleFullscreen() {
    // SDL is asked for the current state instead of a member of ours, so there is no second record
    // to fall out of step.
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Rumble(int milliseconds) {
    for (SDL_GameController* pad : pads) {
        // The two strengths are out of 0xFFFF: the low-frequency motor gets about 38% and the
        // high-frequency one 75%. A negative time becomes 0, as the cast to unsigned would turn it
        // into a very long one.
        SDL_GameControllerRumble(pad, 0x6000, 0xC000, static_cast<Uint32>(std::max(0, milliseconds)));
    }
}

void SdlWindow::SetPaused(Engine& engine, bool value) {
    // Minimising can bring both a focus loss and a minimise event. Only a change of state is
    // passed on, so the engine hears of the pause once.
    if (value != paused) {
        paused = value;
        engine.SendApplicationPause(value);
    }
}

// Presses and releases go through the same table, and keys outside it are dropped. These are
// keycodes, so the letters follow the player's keyboard layout.
void SdlWindow::HandleKey(Engine& engine, SDL_Keycode key, bool down) {
    Key mapped;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            mapped = Key::Back;
            break;
        case SDLK_LEFT:
        case SDLK_a:
            mapped = Key::Left;
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            mapped = Key::Right;
            break;
        case SDLK_UP:
        case SDLK_w:
            mapped = Key::Up;
            break;
        case SDLK_DOWN:
        case SDLK_s:
            mapped = Key::Down;
            break;
        case SDLK_TAB:
            mapped = (SDL_GetModState() & KMOD_SHIFT) != 0 ? Key::Previous : Key::Next;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            mapped = Key::Confirm;
            break;
        case SDLK_F11:
            // Acts on the press only; the release would switch straight back. F11 never reaches
            // the engine's queue.
            if (down) {
                ToggleFullscreen();
            }
            return;
        default:
            return;
    }
    engine.input.Push(InputEvent{down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, 0, mapped});
}

// Gamepad buttons become the same Key values as the keyboard's, so the engine's queue does not
// tell the two apart.
void SdlWindow::HandleButton(Engine& engine, Uint8 button, bool down) {
    Key mapped;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            mapped = Key::Left;
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            mapped = Key::Right;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            mapped = Key::Up;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            mapped = Key::Down;
            break;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
            mapped = Key::Confirm;
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            mapped = Key::Back;
            break;
        default:
            return;
    }
    engine.input.Push(InputEvent{down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, 0, mapped});
}

// Empties SDL's queue on each call. A quit event returns at once and leaves the events behind it
// unread. The renderer may be null.
bool SdlWindow::PumpEvents(Engine& engine, const SdlRenderer* renderer) {
    // Without a renderer, window units are used one to one and only y is flipped: at a screen
    // height of 960, a click at y 100 becomes 860.
    auto toGame = [&](float x, float y) {
        // Window coordinates to the play area, y up, wherever the renderer shows it.
        return renderer != nullptr ? renderer->WindowToScreen(x, y)
                                   : glm::vec2(x, static_cast<float>(engine.screen.height) - y);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    SetPaused(engine, true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    SetPaused(engine, false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A touch already arrives as finger events, so its mouse copy would count as a
                // second press. Key::Back below only fills the event's key member.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    engine.input.Push(
                        InputEvent{e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                                 : InputEvent::Type::PointerUp,
                                   toGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0,
                                   Key::Back});
                }
                break;
            // Moves are sent whether or not a button is held.
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    engine.input.Push(
                        InputEvent{InputEvent::Type::PointerMove,
                                   toGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0,
                                   Key::Back});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 0, wh = 0;
                // Finger positions are fractions of the window, so they are scaled to window
                // units, the same that mouse events use: 0.5 across a 540 wide window is 270. The
                // size is asked for each time because the window can be resized.
                SDL_GetWindowSize(window, &ww, &wh);
                glm::vec2 at =
                    toGame(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                InputEvent::Type type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                                        : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                                 : InputEvent::Type::TouchMove;
                // SDL's finger ids have 64 bits. Keeping the low 31 makes a non-negative int that
                // stays the same from touch down to touch up.
                engine.input.Push(
                    InputEvent{type, at, static_cast<int>(e.tfinger.fingerId & 0x7fffffff), Key::Back});
                break;
            }
            case SDL_KEYDOWN:
                // The system repeats a held key; only the first press is passed on.
                if (e.key.repeat == 0) {
                    HandleKey(engine, e.key.keysym.sym, true);
                }
                break;
            case SDL_KEYUP:
                HandleKey(engine, e.key.keysym.sym, false);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, not the instance id that the removal event
                // carries. SDL also sends this event for pads plugged in before the start, so Open
                // does not look for them.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    pads.push_back(pad);
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = pads.begin(); it != pads.end(); ++it) {
                    // Here `which` is an instance id, so each open pad is asked for its own.
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        pads.erase(it);
                        // The erase makes the iterator invalid, so the loop must end here.
                        break;
                    }
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                HandleButton(engine, e.cbutton.button, true);
                break;
            case SDL_CONTROLLERBUTTONUP:
                HandleButton(engine, e.cbutton.button, false);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // The left stick works as the d-pad.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    // Axis 0 is horizontal and 1 vertical. The sticks of all pads feed the same
                    // object.
                    stick.Feed(engine.input, e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1,
                               e.caxis.value);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace rr
