#pragma once
// SDL backend: draws a DrawList with SDL's 2D renderer (hardware when the driver offers it, the
// software renderer otherwise). Implements: sprites from package atlases with rotation, mirroring,
// scale, tint and alpha in layer order; interface images (whole, nine-sliced, filled in part),
// plain rectangles and texts with shadow and outline; screenshots to PNG. Not: shaders, blend
// modes other than alpha, texture filtering choices per sprite.

#include <filesystem>
#include <memory>
#include <unordered_map>

#include <SDL.h>

#include "platform/backends/sdl/SdlFonts.h"
#include "platform/backends/sdl/SdlTextCache.h"
#include "platform/render/DrawList.h"

namespace rr {

class Log;

class SdlRenderer {
public:
    SdlRenderer() : texts(fonts) {}
    ~SdlRenderer() { Close(); }

    // `logicalWidth` x `logicalHeight` is the game's screen; a resized window letterboxes it.
    bool Open(SDL_Window* window, int logicalWidth, int logicalHeight, bool vsync, Log& log);
    void Close();

    void Draw(const DrawList& list, std::int64_t frame);
    void Present() { SDL_RenderPresent(renderer); }
    // Writes what was drawn last as a PNG; false (logged by the caller) when it cannot.
    bool Screenshot(const std::filesystem::path& file, std::string& error);

    SDL_Renderer* Handle() const { return renderer; }
    bool IsSoftware() const { return software; }

private:
    SDL_Texture* AtlasTexture(const SpriteFrame& frame);
    void DrawSprite(const DrawList& list, const SpriteDrawItem& item);
    void DrawImage(const UiDrawItem& item);
    void DrawText(const UiDrawItem& item, std::int64_t frame);
    SDL_FRect ToScreen(const UiRect& rect) const;

    struct AtlasEntry {
        std::weak_ptr<const Atlas> atlas;
        SDL_Texture* texture = nullptr;
    };

    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
    bool software = false;
    SdlFonts fonts;
    SdlTextCache texts;
    std::unordered_map<const Atlas*, AtlasEntry> atlases;
};

}  // namespace rr
