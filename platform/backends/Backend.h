#pragma once
// What the one run loop needs of a platform: a surface to show frames on, the player's input, sound,
// rumble and real time. The desktop (SDL), headless and browser backends implement it; the loop in
// app/ drives each the same way, and no game or engine code sees which one runs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rr {

class Engine;
class Log;
struct Atlas;
struct DrawList;

struct BackendSettings {
    std::optional<int> width;  // the window or screen size asked for; none: the backend's own
    std::optional<int> height;
    bool fullscreen = false;
    std::string title = "Rillrunner";
    const unsigned char* iconRgba = nullptr;  // straight-alpha RGBA, iconSize x iconSize
    int iconSize = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the window or screen; false with a message for the player when there is none.
    virtual bool Open(const BackendSettings& settings, Log& log, std::string& why) = 0;
    // The drawable size in pixels, which the game's play area is fitted into.
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    // Connects the drawing, sound and rumble to a booted engine; false when it cannot draw.
    virtual bool Attach(Engine& engine, std::string& why) = 0;
    // Starts a frame: moves pending input and notifications into the engine and gives the real time
    // the frame covers. False once the player has closed the window.
    virtual bool BeginFrame(Engine& engine, double& frameSeconds) = 0;
    virtual void Draw(const DrawList& list, std::int64_t frame) = 0;
    // Writes the frame last drawn as a PNG; false with the reason when the backend cannot.
    virtual bool Screenshot(const std::filesystem::path& file, std::string& error) = 0;
    // Reads the play area of the frame last drawn into `pixels` (RGBA, rows from the top); false
    // with the reason when the backend has no pixels.
    virtual bool CapturePlayArea(Atlas& pixels, std::string& error) = 0;
    // Shows the frame and holds the engine's target rate where the display does not.
    virtual void EndFrame(Engine& engine) = 0;
    virtual void Close() = 0;
};

}  // namespace rr
