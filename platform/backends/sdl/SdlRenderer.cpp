// SDL backend: the renderer (see SdlRenderer.h).
#include "platform/backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/assets/AtlasScaler.h"
#include "platform/assets/SpriteFrame.h"
#include "platform/backends/sdl/IdleTextures.h"
#include "platform/engine/Log.h"
#include "platform/services/PngWriter.h"

namespace rr {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Tint(SDL_Texture* texture, const glm::vec4& color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

}  // namespace

bool SdlRenderer::Open(SDL_Window* target, int logicalWidth, int logicalHeight, bool vsync, Log& log,
                       const std::filesystem::path& fontFolder) {
    window = target;
    this->log = &log;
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
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!SDL_RenderTargetSupported(renderer)) {
        Letterbox();
    }
    fonts.Open(log, fontFolder);
    return true;
}

void SdlRenderer::Letterbox() {
    log->Warning("Renderer: no render targets; a window of another shape shows black bars");
    ReleaseTargets();
    letterboxed = true;
    SDL_RenderSetLogicalSize(renderer, width, height);
}

bool SdlRenderer::MakeTargets() {
    if (frameTarget != nullptr) {
        return true;
    }
    frameTarget = MakeTarget(width, height);
    blurStage = MakeTarget(std::max(1, width / 8), std::max(1, height / 8));
    backdrop = MakeTarget(std::max(1, width / 24), std::max(1, height / 24));
    backdropPrimed = false;
    if (frameTarget == nullptr || blurStage == nullptr || backdrop == nullptr) {
        Letterbox();
        return false;
    }
    return true;
}

void SdlRenderer::ReleaseTargets() {
    // Called every frame a window of the play area's size is drawn: nothing to do when none is held
    // (SDL would report each null texture as an error).
    for (SDL_Texture** target : {&frameTarget, &blurStage, &backdrop}) {
        if (*target != nullptr) {
            SDL_DestroyTexture(*target);
            *target = nullptr;
        }
    }
}

SDL_Texture* SdlRenderer::MakeTarget(int w, int h) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture != nullptr) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    return texture;
}

glm::vec2 SdlRenderer::WindowToScreen(float x, float y) const {
    if (letterboxed) {
        float lx = x, ly = y;
        SDL_RenderWindowToLogical(renderer, static_cast<int>(x), static_cast<int>(y), &lx, &ly);
        return {lx, static_cast<float>(height) - ly};
    }
    // Window coordinates are not pixels on a high-density display.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    float px = ww > 0 ? x * static_cast<float>(outputWidth) / static_cast<float>(ww) : x;
    float py = wh > 0 ? y * static_cast<float>(outputHeight) / static_cast<float>(wh) : y;
    float scale = fit.w > 0.0f ? fit.w / static_cast<float>(width) : 1.0f;
    return {(px - fit.x) / scale, static_cast<float>(height) - (py - fit.y) / scale};
}

void SdlRenderer::FitToOutput() {
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 || outputWidth <= 0 ||
        outputHeight <= 0) {
        outputWidth = width;
        outputHeight = height;
    }
    float scale = std::min(static_cast<float>(outputWidth) / static_cast<float>(width),
                           static_cast<float>(outputHeight) / static_cast<float>(height));
    // Just above a whole scale (a 9:16 area of a 1080-pixel display is 1072 high) the play area is
    // drawn pixel for pixel, which keeps it sharp, and the few pixels left show the backdrop.
    if (scale >= 1.0f && scale - std::floor(scale) < 0.02f) {
        scale = std::floor(scale);
    }
    // Whole pixels, so the play area's edges stay sharp.
    float w = std::round(static_cast<float>(width) * scale);
    float h = std::round(static_cast<float>(height) * scale);
    fit = SDL_FRect{std::round((static_cast<float>(outputWidth) - w) / 2),
                    std::round((static_cast<float>(outputHeight) - h) / 2), w, h};
}

void SdlRenderer::Compose(const glm::vec4& clearColor) {
    SDL_SetRenderTarget(renderer, nullptr);
    // The whole window, as it is now: without a window manager (or on a fullscreen switch) the
    // driver's viewport can still have the window's first size.
    SDL_RenderSetViewport(renderer, nullptr);
    if (HasBackdrop()) {
        SDL_SetRenderDrawColor(renderer, Channel(clearColor.r * 0.4f), Channel(clearColor.g * 0.4f),
                               Channel(clearColor.b * 0.4f), 255);
        SDL_RenderClear(renderer);
        // The backdrop covers the window as the play area would at its size, dimmed so the eye stays
        // on the game.
        int bw = 0, bh = 0;
        SDL_QueryTexture(backdrop, nullptr, nullptr, &bw, &bh);
        float cover = std::max(static_cast<float>(outputWidth) / static_cast<float>(bw),
                               static_cast<float>(outputHeight) / static_cast<float>(bh));
        SDL_FRect to{(static_cast<float>(outputWidth) - bw * cover) / 2,
                     (static_cast<float>(outputHeight) - bh * cover) / 2, bw * cover, bh * cover};
        SDL_SetTextureColorMod(backdrop, 120, 130, 140);
        SDL_RenderCopyF(renderer, backdrop, nullptr, &to);
        DrawEdgeShadow();
    }
    SDL_RenderCopyF(renderer, frameTarget, nullptr, &fit);
}

void SdlRenderer::RefreshBackdrop() {
    // Taken from the world alone, before the interface is drawn: a button or a panel magnified beside
    // the game would pull the eye. Two steps down keep small moving sprites from flickering in the blur;
    // mixing each new frame in at a low weight makes the backdrop follow the stream slowly instead of jumping
    // with it.
    SDL_SetRenderTarget(renderer, blurStage);
    SDL_RenderCopy(renderer, frameTarget, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, backdrop);
    SDL_SetTextureBlendMode(blurStage, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(blurStage, backdropPrimed ? 16 : 255);
    SDL_RenderCopy(renderer, blurStage, nullptr, nullptr);
    SDL_SetTextureBlendMode(blurStage, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, frameTarget);
    backdropPrimed = true;
}

void SdlRenderer::DrawEdgeShadow() {
    // Bands of falling darkness just outside the play area; the parts beyond the window are clipped.
    constexpr int kBands = 12;
    float band = std::max(2.0f, fit.h / 320.0f);
    for (int i = 0; i < kBands; ++i) {
        float fade = 1.0f - static_cast<float>(i) / kBands;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, Channel(0.22f * fade * fade));
        float out = band * static_cast<float>(i + 1);
        const SDL_FRect sides[4] = {
            {fit.x - out, fit.y - out, band, fit.h + 2 * out},
            {fit.x + fit.w + out - band, fit.y - out, band, fit.h + 2 * out},
            {fit.x - out + band, fit.y - out, fit.w + 2 * out - 2 * band, band},
            {fit.x - out + band, fit.y + fit.h + out - band, fit.w + 2 * out - 2 * band, band}};
        SDL_RenderFillRectsF(renderer, sides, 4);
    }
}

void SdlRenderer::Close() {
    texts.Clear();
    ReleaseTargets();
    letterboxed = false;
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

namespace {

// Uploads come in eighths of the atlas's size.
float UploadScale(float drawnScale) {
    constexpr float kSteps = 8.0f;
    return std::clamp(std::ceil(drawnScale * kSteps - 1e-3f) / kSteps, 1.0f / kSteps, 1.0f);
}

}  // namespace

const SdlRenderer::AtlasEntry* SdlRenderer::AtlasTexture(const SpriteFrame& frame, float drawnScale) {
    const Atlas* atlas = frame.atlas.get();
    if (atlas == nullptr) {
        return nullptr;
    }
    auto it = atlases.find(atlas);
    if (it != atlases.end() && it->second.atlas.expired()) {
        SDL_DestroyTexture(it->second.texture);  // a new atlas at a freed one's address
        atlases.erase(it);
        it = atlases.end();
    }
    const float wanted = UploadScale(drawnScale);
    if (it == atlases.end()) {
        AtlasEntry entry;
        entry.atlas = frame.atlas;
        Upload(*atlas, entry, wanted);
        it = atlases.emplace(atlas, entry).first;
    } else if (it->second.texture != nullptr && wanted > it->second.scale) {
        // Drawn larger than ever before (a sprite that grows, a pop-in): full size at once, so an
        // atlas is uploaded twice at most.
        AtlasEntry larger = it->second;
        if (Upload(*atlas, larger, 1.0f)) {
            SDL_DestroyTexture(it->second.texture);
            it->second = larger;
        }
    }
    it->second.lastUsed = frameNumber;
    return it->second.texture != nullptr ? &it->second : nullptr;
}

void SdlRenderer::ReleaseIdleAtlases() {
    // Five seconds at the usual rate: long enough that nothing on screen now and then (a celebration,
    // the pause panel) is uploaded each time it shows.
    constexpr std::int64_t kIdleFrames = 300;
    ReleaseIdleTextures(atlases, frameNumber, kIdleFrames);
}

bool SdlRenderer::Upload(const Atlas& atlas, AtlasEntry& entry, float scale) {
    // A packed atlas is inflated here a band at a time, straight into the texture (shrunk on the way
    // when it is never drawn at full size): the whole page is never held beside it, so the peak of the
    // upload is the texture and one band.
    const int w = std::max(1, static_cast<int>(std::lround(atlas.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(atlas.height * scale)));
    const bool shrunk = w < atlas.width || h < atlas.height;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::string error;
    if (texture == nullptr) {
        error = std::string("no texture for atlas \"") + atlas.name + "\" (" + SDL_GetError() + ")";
    } else {
        constexpr int kBandBytes = 256 * 1024;
        const int rowBytes = std::max(1, atlas.width * 4);
        std::vector<std::uint8_t> band;
        Atlas::BandTaker put = [texture, w](int firstRow, int rows, const std::uint8_t* pixels) {
            SDL_Rect rect{0, firstRow, w, rows};
            SDL_UpdateTexture(texture, &rect, pixels, w * 4);
        };
        std::optional<AtlasScaler> scaler;
        if (shrunk) {
            scaler.emplace(atlas.width, atlas.height, w, h);
        }
        bool uploaded = atlas.ForEachBand(
            std::max(1, kBandBytes / rowBytes), band,
            [&](int firstRow, int rows, const std::uint8_t* pixels) {
                if (scaler) {
                    scaler->Feed(rows, pixels, put);
                } else {
                    put(firstRow, rows, pixels);
                }
            },
            error);
        if (uploaded) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        } else {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (texture == nullptr) {
        if (log != nullptr && entry.texture == nullptr) {
            log->Warning("Renderer: " + error + "; its sprites are not drawn");
        }
        return false;
    }
    entry.texture = texture;
    entry.scale = shrunk ? scale : 1.0f;
    entry.width = w;
    entry.height = h;
    return true;
}

SDL_Rect SdlRenderer::InTexture(const AtlasEntry& entry, const Atlas& atlas, SDL_Rect rect) {
    if (entry.width == atlas.width && entry.height == atlas.height) {
        return rect;
    }
    const double kx = static_cast<double>(entry.width) / atlas.width;
    const double ky = static_cast<double>(entry.height) / atlas.height;
    const int x0 = static_cast<int>(std::lround(rect.x * kx));
    const int y0 = static_cast<int>(std::lround(rect.y * ky));
    const int x1 = static_cast<int>(std::lround((rect.x + rect.w) * kx));
    const int y1 = static_cast<int>(std::lround((rect.y + rect.h) * ky));
    return SDL_Rect{x0, y0, std::max(x1 - x0, rect.w > 0 ? 1 : 0), std::max(y1 - y0, rect.h > 0 ? 1 : 0)};
}

SDL_FRect SdlRenderer::ToScreen(const UiRect& rect) const {
    return SDL_FRect{rect.min.x, static_cast<float>(height) - rect.min.y - rect.size.y, rect.size.x,
                     rect.size.y};
}

void SdlRenderer::Draw(const DrawList& list, std::int64_t frame) {
    frameNumber = frame;
    if (!letterboxed) {
        FitToOutput();
        if (outputWidth == width && outputHeight == height) {
            // The window is the play area, pixel for pixel: drawn straight into, without a copy of the
            // frame (a window-sized texture) beside it.
            ReleaseTargets();
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderSetViewport(renderer, nullptr);
        } else if (MakeTargets()) {
            SDL_SetRenderTarget(renderer, frameTarget);
        }
    }
    SDL_SetRenderDrawColor(renderer, Channel(list.clearColor.r), Channel(list.clearColor.g),
                           Channel(list.clearColor.b), 255);
    SDL_RenderClear(renderer);
    for (const SpriteDrawItem& item : list.sprites) {
        DrawSprite(list, item);
    }
    if (frameTarget != nullptr && HasBackdrop()) {
        RefreshBackdrop();
    } else {
        backdropPrimed = false;
    }
    for (const UiDrawItem& item : list.ui) {
        if (item.kind == UiDrawItem::Kind::Image) {
            DrawImage(item);
        } else {
            DrawText(item, frame);
        }
    }
    if (frameTarget != nullptr) {
        Compose(list.clearColor);
    }
    texts.Trim(frame);
    ReleaseIdleAtlases();
}

void SdlRenderer::DrawSprite(const DrawList& list, const SpriteDrawItem& item) {
    const SpriteFrame& f = *item.frame;
    float ppu = list.PixelsPerUnit();
    glm::vec2 size = f.WorldSize() * glm::abs(item.scale) * ppu;
    const AtlasEntry* entry = AtlasTexture(
        f, std::max(size.x / std::max<float>(f.width, 1.0f), size.y / std::max<float>(f.height, 1.0f)));
    if (entry == nullptr) {
        return;
    }
    SDL_Texture* texture = entry->texture;
    glm::vec2 at = list.WorldToScreen(item.position);  // the pivot, y up
    SDL_FRect dst{at.x - size.x * f.pivot.x, static_cast<float>(height) - at.y - size.y * (1.0f - f.pivot.y),
                  size.x, size.y};
    SDL_FPoint centre{size.x * f.pivot.x, size.y * (1.0f - f.pivot.y)};
    SDL_Rect src = InTexture(*entry, *f.atlas, SDL_Rect{f.x, f.y, f.width, f.height});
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
    const SpriteFrame& f = *item.frame;
    // The largest a pixel of the frame is drawn: the rectangle's, or a nine-slice border's.
    float drawn = std::max(dst.w / std::max<float>(f.width, 1.0f), dst.h / std::max<float>(f.height, 1.0f));
    if (item.type == ImageType::Sliced) {
        for (int side = 0; side < 4; ++side) {
            if (item.sourceBorder[side] > 0.0f) {
                drawn = std::max(drawn, item.border[side] / item.sourceBorder[side]);
            }
        }
    }
    const AtlasEntry* entry = AtlasTexture(f, drawn);
    if (entry == nullptr) {
        return;
    }
    SDL_Texture* texture = entry->texture;
    const Atlas& atlas = *f.atlas;
    Tint(texture, item.color);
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
            src = InTexture(*entry, atlas, src);
            SDL_RenderCopyF(renderer, texture, &src, &dst);
        }
        return;
    }
    if (item.type == ImageType::Simple || item.border == glm::vec4(0.0f)) {
        SDL_Rect src = InTexture(*entry, atlas, SDL_Rect{f.x, f.y, f.width, f.height});
        SDL_RenderCopyF(renderer, texture, &src, &dst);
        return;
    }
    // Nine slices: cut at the border in frame pixels, drawn at the border in screen pixels, so the
    // corners keep their shape at every canvas scale.
    int sl = static_cast<int>(item.sourceBorder.x), sb = static_cast<int>(item.sourceBorder.y);
    int sr = static_cast<int>(item.sourceBorder.z), st = static_cast<int>(item.sourceBorder.w);
    sl = std::min(sl, f.width / 2);
    sr = std::min(sr, f.width / 2);
    sb = std::min(sb, f.height / 2);
    st = std::min(st, f.height / 2);
    const int sx[4] = {f.x, f.x + sl, f.x + f.width - sr, f.x + f.width};
    const int sy[4] = {f.y, f.y + st, f.y + f.height - sb, f.y + f.height};
    // A border wider than half the rectangle shrinks on both sides alike, as a pill's round ends do.
    float fit = std::min({1.0f, dst.w / std::max(item.border.x + item.border.z, 1.0f),
                          dst.h / std::max(item.border.y + item.border.w, 1.0f)});
    float dl = item.border.x * fit, dr = item.border.z * fit;
    float dt = item.border.w * fit, db = item.border.y * fit;
    const float dx[4] = {dst.x, dst.x + dl, dst.x + dst.w - dr, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + dt, dst.y + dst.h - db, dst.y + dst.h};
    // Screen pixels per frame pixel in the corners: the size tiled edges repeat their slice at.
    float across = sl + sr > 0 ? (dl + dr) / static_cast<float>(sl + sr) : 1.0f;
    float down = st + sb > 0 ? (dt + db) / static_cast<float>(st + sb) : 1.0f;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_FRect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || to.w <= 0 || to.h <= 0) {
                continue;
            }
            // `src` is in the frame's own pixels, `texel` in the texture's, which may be smaller.
            const SDL_Rect texel = InTexture(*entry, atlas, src);
            bool alongX = item.tileEdges && col == 1 && row != 1;
            bool alongY = item.tileEdges && row == 1 && col != 1;
            if (!alongX && !alongY) {
                SDL_RenderCopyF(renderer, texture, &texel, &to);
                continue;
            }
            // A whole number of slices, each near its own length, so the pattern meets both corners.
            float length = alongX ? to.w : to.h;
            float slice = static_cast<float>(alongX ? src.w : src.h) * (alongX ? across : down);
            int count = std::max(1, static_cast<int>(std::lround(length / std::max(slice, 1.0f))));
            float step = length / static_cast<float>(count);
            for (int i = 0; i < count; ++i) {
                SDL_FRect piece = to;
                (alongX ? piece.x : piece.y) += step * static_cast<float>(i);
                (alongX ? piece.w : piece.h) = step;
                SDL_RenderCopyF(renderer, texture, &texel, &piece);
            }
        }
    }
}

const SdlTextCache::Entry* SdlRenderer::FitText(const UiDrawItem& item, std::int64_t frame, int& pixels) {
    pixels = static_cast<int>(std::lround(item.fontPixels));
    // No smaller size given: the text keeps its size whatever happens.
    int smallest = item.minFontPixels > 0.0f
                       ? std::min(pixels, static_cast<int>(std::lround(item.minFontPixels)))
                       : pixels;
    int wrap = item.wrap ? static_cast<int>(item.rect.size.x) : 0;
    int align = static_cast<int>(item.alignment) % 3;
    const SdlTextCache::Entry* body =
        texts.Get(renderer, *item.text, pixels, item.bold, wrap, 0, frame, align);
    // A text that overflows its rectangle steps back towards its smallest size: too many wrapped
    // lines, or a line (or a single word that cannot be wrapped) too wide. A handful of tries: each
    // shrinks by the overflow's ratio, at least a pixel.
    for (int tries = 0; body != nullptr && pixels > smallest && tries < 6; ++tries) {
        float tall = static_cast<float>(body->height) / std::max(item.rect.size.y, 1.0f);
        float wide = static_cast<float>(body->width) / std::max(item.rect.size.x, 1.0f);
        float over = std::max(tall, wide);
        if (over <= 1.0f) {
            break;
        }
        int next = std::min(pixels - 1, static_cast<int>(static_cast<float>(pixels) / over));
        pixels = std::max(smallest, next);
        body = texts.Get(renderer, *item.text, pixels, item.bold, wrap, 0, frame, align);
    }
    return body;
}

void SdlRenderer::DrawText(const UiDrawItem& item, std::int64_t frame) {
    int pixels = 0;
    int wrap = item.wrap ? static_cast<int>(item.rect.size.x) : 0;
    int column = static_cast<int>(item.alignment) % 3;  // left, centre, right
    int row = static_cast<int>(item.alignment) / 3;     // upper, middle, lower
    const SdlTextCache::Entry* body = FitText(item, frame, pixels);
    if (body == nullptr) {
        return;
    }
    SDL_FRect box = ToScreen(item.rect);
    float x = box.x + (column == 0 ? 0.0f : column == 1 ? (box.w - body->width) / 2 : box.w - body->width);
    float y = box.y + (row == 0 ? 0.0f : row == 1 ? (box.h - body->height) / 2 : box.h - body->height);
    if (item.outline && item.outlineWidth >= 1.0f) {
        int ow = static_cast<int>(std::lround(item.outlineWidth));
        // The outlined glyphs are 2 x ow wider; wrapped at as much more, the rim breaks its lines
        // where the text does, instead of a word of it falling onto a line of its own.
        int ringWrap = wrap > 0 ? wrap + 2 * ow : 0;
        if (const SdlTextCache::Entry* ring =
                texts.Get(renderer, *item.text, pixels, item.bold, ringWrap, ow, frame, column)) {
            Tint(ring->texture, item.outlineColor);
            SDL_FRect to{x - static_cast<float>(ow), y - static_cast<float>(ow),
                         static_cast<float>(ring->width), static_cast<float>(ring->height)};
            SDL_RenderCopyF(renderer, ring->texture, nullptr, &to);
        }
        body = texts.Get(renderer, *item.text, pixels, item.bold, wrap, 0, frame, column);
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
    // The whole window as drawn, the backdrop beside the play area included.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = SDL_GetError();
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (letterboxed) {
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        SDL_RenderSetViewport(renderer, nullptr);
    }
    int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4);
    if (letterboxed) {
        SDL_RenderSetLogicalSize(renderer, width, height);
    }
    if (read != 0) {
        error = SDL_GetError();
        return false;
    }
    return PngWriter::WriteRgba(file, w, h, pixels.data(), error);
}

bool SdlRenderer::CapturePlayArea(Atlas& pixels, std::string& error) {
    // The play area only, without the backdrop beside it: what the player sees of the game.
    SDL_Rect area{0, 0, width, height};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (frameTarget != nullptr) {
        SDL_SetRenderTarget(renderer, frameTarget);
    } else if (letterboxed) {
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        SDL_RenderSetViewport(renderer, nullptr);
        area = {static_cast<int>(std::lround(fit.x)), static_cast<int>(std::lround(fit.y)),
                static_cast<int>(std::lround(fit.w)), static_cast<int>(std::lround(fit.h))};
    }
    bool sized = area.w > 0 && area.h > 0 && area.w <= 0xffff && area.h <= 0xffff;
    int read = -1;
    if (sized) {
        pixels.width = static_cast<std::uint16_t>(area.w);
        pixels.height = static_cast<std::uint16_t>(area.h);
        pixels.rgba.assign(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4, 0);
        read =
            SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ABGR8888, pixels.rgba.data(), area.w * 4);
    }
    if (frameTarget != nullptr) {
        SDL_SetRenderTarget(renderer, previous);
    } else if (letterboxed) {
        SDL_RenderSetLogicalSize(renderer, width, height);
    }
    if (!sized) {
        error = "the play area has no size";
        return false;
    }
    if (read != 0) {
        error = SDL_GetError();
        return false;
    }
    // A picture for other programs: fully opaque.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
        pixels.rgba[i] = 255;
    }
    return true;
}

}  // namespace rr
