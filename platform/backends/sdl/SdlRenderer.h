#pragma once
// SDL backend: draws a DrawList with SDL's 2D renderer (hardware when the driver offers it, the
// software renderer otherwise). Implements: sprites from package atlases with rotation, mirroring,
// scale, tint and alpha in layer order; interface images (whole, nine-sliced, filled in part),
// plain rectangles and texts with shadow and outline, enlarged texts shrunk back to fit; screenshots to
// PNG; captures of the play area. The game's screen is a portrait play area drawn off screen and shown
// centred and scaled in the window, whatever its shape (straight into a window of its own size); the
// rest of the window shows a dimmed, blurred and slowly following copy of the play area, with a soft
// shadow at its edges (no black bars). Without render targets the driver letterboxes in black. An
// atlas is a texture while it is drawn, let go when it has not been for a while. Not: shaders, blend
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

    // `logicalWidth` x `logicalHeight` is the game's screen (the play area), fitted into the window
    // however the window is shaped or resized.
    // The texts use the fonts in `fonts` (the game's own), the system's where one is missing.
    bool Open(SDL_Window* window, int logicalWidth, int logicalHeight, bool vsync, Log& log,
              const std::filesystem::path& fonts = {});
    void Close();

    void Draw(const DrawList& list, std::int64_t frame);
    void Present() { SDL_RenderPresent(renderer); }
    // Writes what was drawn last as a PNG; false (logged by the caller) when it cannot.
    bool Screenshot(const std::filesystem::path& file, std::string& error);
    // The play area of the frame last drawn, in the game's screen pixels (RGBA, rows from the top).
    bool CapturePlayArea(Atlas& pixels, std::string& error);

    SDL_Renderer* Handle() const { return renderer; }
    // A point in window coordinates (as SDL's mouse and touch events give them, y down) on the game's
    // screen (pixels, y up). Points beside the play area map outside it, on the side they lie.
    glm::vec2 WindowToScreen(float x, float y) const;
    bool IsSoftware() const { return software; }
    // Whether the last frame went through the play area's own texture: only when the window is not the
    // play area's size.
    bool DrawsOffScreen() const { return frameTarget != nullptr; }
    // How many atlases are held as textures.
    std::size_t AtlasTextures() const { return atlases.size(); }
    // The rendered text an item is drawn with and its size in pixels: its `fontPixels`, or where an
    // enlarged text would overflow its rectangle, the largest size down to `minFontPixels` that fits.
    const SdlTextCache::Entry* FitText(const UiDrawItem& item, std::int64_t frame, int& pixels);

private:
    struct AtlasEntry {
        std::weak_ptr<const Atlas> atlas;
        SDL_Texture* texture = nullptr;
        float scale = 1.0f;  // of the atlas's own size; below 1 when never drawn larger than that
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;  // the frame it was last drawn
    };
    // The texture of a frame's atlas, good for drawing it at `drawnScale` (screen pixels per atlas
    // pixel): an atlas first drawn smaller is uploaded smaller, and again at full size when a draw needs
    // more.
    const AtlasEntry* AtlasTexture(const SpriteFrame& frame, float drawnScale);
    bool Upload(const Atlas& atlas, AtlasEntry& entry, float scale);
    // Lets go of the textures of atlases not drawn for a while (the menu's during a run, a background
    // look that has passed); drawn again, an atlas is uploaded again from its package.
    void ReleaseIdleAtlases();
    // A rectangle of atlas pixels in the texture's.
    static SDL_Rect InTexture(const AtlasEntry& entry, const Atlas& atlas, SDL_Rect rect);
    void DrawSprite(const DrawList& list, const SpriteDrawItem& item);
    void DrawImage(const UiDrawItem& item);
    void DrawText(const UiDrawItem& item, std::int64_t frame);
    SDL_FRect ToScreen(const UiRect& rect) const;
    SDL_Texture* MakeTarget(int w, int h);
    // The play area's own texture and the backdrop's, made when the window is not the play area's
    // size; false (and letterboxed from then on) when the driver cannot make them.
    bool MakeTargets();
    void ReleaseTargets();
    // Without render targets the driver scales the play area itself, with black bars beside it.
    void Letterbox();
    // Where the play area lands in the window's pixels this frame.
    void FitToOutput();
    // The finished play area into the window, over its backdrop.
    void Compose(const glm::vec4& clearColor);
    void RefreshBackdrop();
    bool HasBackdrop() const {
        return fit.w < static_cast<float>(outputWidth) || fit.h < static_cast<float>(outputHeight);
    }
    void DrawEdgeShadow();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Log* log = nullptr;
    int width = 0;
    int height = 0;
    bool software = false;
    // The play area is drawn here, then shown in `fit` (window pixels); the two small targets make
    // the blurred backdrop beside it. All null while the window is the play area's size, and when
    // letterboxed.
    SDL_Texture* frameTarget = nullptr;
    SDL_Texture* blurStage = nullptr;
    SDL_Texture* backdrop = nullptr;
    bool backdropPrimed = false;
    bool letterboxed = false;
    std::int64_t frameNumber = 0;  // of the frame being drawn
    SDL_FRect fit{0.0f, 0.0f, 0.0f, 0.0f};
    int outputWidth = 0;
    int outputHeight = 0;
    SdlFonts fonts;
    SdlTextCache texts;
    std::unordered_map<const Atlas*, AtlasEntry> atlases;
};

}  // namespace rr
