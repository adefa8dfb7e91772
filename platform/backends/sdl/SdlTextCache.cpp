// SDL backend: rendered texts (see SdlTextCache.h).
#include "platform/backends/sdl/SdlTextCache.h"

#include "platform/backends/sdl/IdleTextures.h"

namespace rr {

namespace {

// The hash only picks the slot: Get compares the stored text and parameters as well, so two texts
// with the same hash cost a new rendering, not a wrong picture.
std::uint64_t Key(const std::string& text, int pixels, bool bold, int wrap, int outline, int align) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the text and the parameters
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (char c : text) {
        // Through unsigned char, UTF-8 bytes above 127 hash the same whether or not the platform's
        // char is signed.
        mix(static_cast<unsigned char>(c));
    }
    // Size and weight share one value, with bold in the lowest bit: 24 pixels gives 48 regular and
    // 49 bold.
    mix(static_cast<std::uint64_t>(pixels) << 1 | (bold ? 1u : 0u));
    mix(static_cast<std::uint64_t>(wrap));
    mix(static_cast<std::uint64_t>(outline));
    mix(static_cast<std::uint64_t>(align));
    return h;
}

// The caller owns the returned surface and must free it; null means the rendering failed.
SDL_Surface* Render(TTF_Font* font, const std::string& text, int wrapWidth, int align) {
    const SDL_Color white{255, 255, 255, 255};
    if (wrapWidth <= 0) {
        return TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    // The fonts are shared between texts, so each wrapped text sets its own alignment of its lines.
    TTF_SetFontWrappedAlign(font, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_LEFT);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
}

}  // namespace

const SdlTextCache::Entry* SdlTextCache::Get(SDL_Renderer* renderer, const std::string& text, int pixels,
                                             bool bold, int wrapWidth, int outline, std::int64_t frame,
                                             int align) {
    if (text.empty()) {
        return nullptr;
    }
    // Done before the key is made, so one unwrapped text asked for with different alignments
    // shares a single entry.
    align = wrapWidth > 0 ? align : 0;  // a single line has nothing to align within
    std::uint64_t key = Key(text, pixels, bold, wrapWidth, outline, align);
    auto it = entries.find(key);
    if (it != entries.end() && it->second.text == text && it->second.pixels == pixels &&
        it->second.bold == bold && it->second.wrap == wrapWidth && it->second.outline == outline &&
        it->second.align == align) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = fonts.For(text, pixels, bold, outline);
    if (font == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = Render(font, text, wrapWidth, align);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The size is copied here because the surface is freed on the next line, before the texture is
    // checked, so a failed upload doesn't leak it.
    Entry entry{texture, surface->w, surface->h, text, frame, pixels, wrapWidth, outline, align, bold};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A slot found here belongs to another text with the same hash; its texture is destroyed
    // before the entry is overwritten, and pointers handed out for it now show the new text.
    if (it != entries.end()) {
        SDL_DestroyTexture(it->second.texture);
        it->second = std::move(entry);
        return &it->second;
    }
    // Map elements stay in place when the table grows, so the pointer holds until its entry is
    // removed or replaced.
    return &entries.emplace(key, std::move(entry)).first->second;
}

// `frame` must count on the same scale as the frames given to Get, which are what `lastUsed`
// holds.
void SdlTextCache::Trim(std::int64_t frame, std::int64_t frames) {
    ReleaseIdleTextures(entries, frame, frames);
}

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it; a second call finds an empty map and does nothing.
void SdlTextCache::Clear() {
    for (auto& [key, entry] : entries) {
        SDL_DestroyTexture(entry.texture);
    }
    entries.clear();
}

}  // namespace rr
