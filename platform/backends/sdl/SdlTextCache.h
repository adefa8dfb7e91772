#pragma once
// SDL backend: rendered texts. Implements: one white texture per distinct (text, size, bold, wrap
// width, outline) kept while it is drawn and dropped after a second unused; the renderer tints it.
// Not: sub-pixel placement, kerning across cache entries, rich text.

#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "platform/backends/sdl/SdlFonts.h"

namespace rr {

class SdlTextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::string text;  // to tell hash collisions apart
        std::int64_t lastUsed = 0;
        int pixels = 0;
        int wrap = 0;
        int outline = 0;
        int align = 0;
        bool bold = false;
    };

    explicit SdlTextCache(SdlFonts& fonts) : fonts(fonts) { entries.reserve(256); }
    ~SdlTextCache() { Clear(); }

    // The texture for this text; nullptr when it cannot be drawn (no font, empty text). Wrapped lines
    // are aligned by `align`: 0 left, 1 centred, 2 right.
    const Entry* Get(SDL_Renderer* renderer, const std::string& text, int pixels, bool bold, int wrapWidth,
                     int outline, std::int64_t frame, int align = 0);
    // Frees textures unused for `frames` frames.
    void Trim(std::int64_t frame, std::int64_t frames = 60);
    void Clear();
    std::size_t Size() const { return entries.size(); }

private:
    SdlFonts& fonts;
    std::unordered_map<std::uint64_t, Entry> entries;
};

}  // namespace rr
