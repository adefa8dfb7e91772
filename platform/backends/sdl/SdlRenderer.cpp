// SDL backend: the renderer (see SdlRenderer.h).
#include "platform/backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace rr {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Tint(SDL_Texture* texture, const glm::vec4& color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

}  // namespace

bool SdlRenderer::Open(SDL_Window* window, int logicalWidth, int logicalHeight, bool vsync, Log& log) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) {
        log.Warning(std::string("Renderer: no hardware renderer (") + SDL_GetError() +
                    "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (renderer == nullptr) {
        log.Error(std::string("Renderer: none available: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software = software || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        log.Info(std::string("Renderer: ") + info.name);
    }
    width = logicalWidth;
    height = logicalHeight;
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    fonts.Open(log);
    return true;
}

void SdlRenderer::Close() {
    texts.Clear();
    for (auto& [key, entry] : atlases) {
        SDL_DestroyTexture(entry.texture);
    }
    atlases.clear();
    fonts.Close();
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
}

SDL_Texture* SdlRenderer::AtlasTexture(const SpriteFrame& frame) {
    const Atlas* atlas = frame.atlas.get();
    if (atlas == nullptr) {
        return nullptr;
    }
    auto it = atlases.find(atlas);
    if (it != atlases.end() && !it->second.atlas.expired()) {
        return it->second.texture;
    }
    if (it != atlases.end()) {
        SDL_DestroyTexture(it->second.texture);  // a new atlas at a freed one's address
        atlases.erase(it);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             atlas->width, atlas->height);
    if (texture != nullptr) {
        SDL_UpdateTexture(texture, nullptr, atlas->rgba.data(), atlas->width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    atlases[atlas] = AtlasEntry{frame.atlas, texture};
    return texture;
}

SDL_FRect SdlRenderer::ToScreen(const UiRect& rect) const {
    return SDL_FRect{rect.min.x, static_cast<float>(height) - rect.min.y - rect.size.y, rect.size.x,
                     rect.size.y};
}

void SdlRenderer::Draw(const DrawList& list, std::int64_t frame) {
    SDL_SetRenderDrawColor(renderer, Channel(list.clearColor.r), Channel(list.clearColor.g),
                           Channel(list.clearColor.b), 255);
    SDL_RenderClear(renderer);
    for (const SpriteDrawItem& item : list.sprites) {
        DrawSprite(list, item);
    }
    for (const UiDrawItem& item : list.ui) {
        if (item.kind == UiDrawItem::Kind::Image) {
            DrawImage(item);
        } else {
            DrawText(item, frame);
        }
    }
    texts.Trim(frame);
}

void SdlRenderer::DrawSprite(const DrawList& list, const SpriteDrawItem& item) {
    SDL_Texture* texture = AtlasTexture(*item.frame);
    if (texture == nullptr) {
        return;
    }
    const SpriteFrame& f = *item.frame;
    float ppu = list.PixelsPerUnit();
    glm::vec2 size = f.WorldSize() * glm::abs(item.scale) * ppu;
    glm::vec2 at = list.WorldToScreen(item.position);  // the pivot, y up
    SDL_FRect dst{at.x - size.x * f.pivot.x, static_cast<float>(height) - at.y - size.y * (1.0f - f.pivot.y),
                  size.x, size.y};
    SDL_FPoint centre{size.x * f.pivot.x, size.y * (1.0f - f.pivot.y)};
    SDL_Rect src{f.x, f.y, f.width, f.height};
    int flip = (item.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    Tint(texture, item.color);
    // SDL turns clockwise on screen; our angles turn counter-clockwise.
    SDL_RenderCopyExF(renderer, texture, &src, &dst, -item.rotation, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawImage(const UiDrawItem& item) {
    SDL_FRect dst = ToScreen(item.rect);
    if (item.frame == nullptr) {
        SDL_SetRenderDrawColor(renderer, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                               Channel(item.color.a));
        if (item.type == ImageType::Filled) {
            if (item.fillMethod == FillMethod::Horizontal) {
                dst.w *= item.fillAmount;
            } else {
                dst.y += dst.h * (1.0f - item.fillAmount);
                dst.h *= item.fillAmount;
            }
        }
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    SDL_Texture* texture = AtlasTexture(*item.frame);
    if (texture == nullptr) {
        return;
    }
    Tint(texture, item.color);
    const SpriteFrame& f = *item.frame;
    if (item.type == ImageType::Filled) {
        SDL_Rect src{f.x, f.y, f.width, f.height};
        if (item.fillMethod == FillMethod::Horizontal) {
            src.w = static_cast<int>(std::lround(f.width * item.fillAmount));
            dst.w *= item.fillAmount;
        } else {
            int kept = static_cast<int>(std::lround(f.height * item.fillAmount));
            src.y += f.height - kept;
            src.h = kept;
            dst.y += dst.h * (1.0f - item.fillAmount);
            dst.h *= item.fillAmount;
        }
        if (src.w > 0 && src.h > 0) {
            SDL_RenderCopyF(renderer, texture, &src, &dst);
        }
        return;
    }
    if (item.type == ImageType::Simple || item.border == glm::vec4(0.0f)) {
        SDL_Rect src{f.x, f.y, f.width, f.height};
        SDL_RenderCopyF(renderer, texture, &src, &dst);
        return;
    }
    // Nine slices: the border in frame pixels on the source, scaled pixels on the screen.
    int sl = static_cast<int>(item.border.x), sb = static_cast<int>(item.border.y);
    int sr = static_cast<int>(item.border.z), st = static_cast<int>(item.border.w);
    sl = std::min(sl, f.width / 2);
    sr = std::min(sr, f.width / 2);
    sb = std::min(sb, f.height / 2);
    st = std::min(st, f.height / 2);
    const int sx[4] = {f.x, f.x + sl, f.x + f.width - sr, f.x + f.width};
    const int sy[4] = {f.y, f.y + st, f.y + f.height - sb, f.y + f.height};
    float dl = std::min(static_cast<float>(sl), dst.w / 2), dr = std::min(static_cast<float>(sr), dst.w / 2);
    float dt = std::min(static_cast<float>(st), dst.h / 2), db = std::min(static_cast<float>(sb), dst.h / 2);
    const float dx[4] = {dst.x, dst.x + dl, dst.x + dst.w - dr, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + dt, dst.y + dst.h - db, dst.y + dst.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_FRect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0) {
                SDL_RenderCopyF(renderer, texture, &src, &to);
            }
        }
    }
}

void SdlRenderer::DrawText(const UiDrawItem& item, std::int64_t frame) {
    int pixels = static_cast<int>(std::lround(item.fontPixels));
    int wrap = item.wrap ? static_cast<int>(item.rect.size.x) : 0;
    const SdlTextCache::Entry* body = texts.Get(renderer, *item.text, pixels, item.bold, wrap, 0, frame);
    if (body == nullptr) {
        return;
    }
    SDL_FRect box = ToScreen(item.rect);
    int column = static_cast<int>(item.alignment) % 3;  // left, centre, right
    int row = static_cast<int>(item.alignment) / 3;     // upper, middle, lower
    float x = box.x + (column == 0 ? 0.0f : column == 1 ? (box.w - body->width) / 2 : box.w - body->width);
    float y = box.y + (row == 0 ? 0.0f : row == 1 ? (box.h - body->height) / 2 : box.h - body->height);
    if (item.outline && item.outlineWidth >= 1.0f) {
        int ow = static_cast<int>(std::lround(item.outlineWidth));
        if (const SdlTextCache::Entry* ring =
                texts.Get(renderer, *item.text, pixels, item.bold, wrap, ow, frame)) {
            Tint(ring->texture, item.outlineColor);
            SDL_FRect to{x - static_cast<float>(ow), y - static_cast<float>(ow),
                         static_cast<float>(ring->width), static_cast<float>(ring->height)};
            SDL_RenderCopyF(renderer, ring->texture, nullptr, &to);
        }
        body = texts.Get(renderer, *item.text, pixels, item.bold, wrap, 0, frame);
    }
    SDL_FRect to{x, y, static_cast<float>(body->width), static_cast<float>(body->height)};
    if (item.shadow) {
        Tint(body->texture, item.shadowColor);
        SDL_FRect shadow{to.x + item.shadowOffset.x, to.y - item.shadowOffset.y, to.w, to.h};
        SDL_RenderCopyF(renderer, body->texture, nullptr, &shadow);
    }
    Tint(body->texture, item.color);
    SDL_RenderCopyF(renderer, body->texture, nullptr, &to);
}

bool SdlRenderer::Screenshot(const std::filesystem::path& file, std::string& error) {
    // The whole window as drawn (letterbox bars included when the window was resized).
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = SDL_GetError();
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetViewport(renderer, nullptr);
    int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4);
    SDL_RenderSetLogicalSize(renderer, width, height);
    if (read != 0) {
        error = SDL_GetError();
        return false;
    }
    if (stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4) == 0) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace rr
