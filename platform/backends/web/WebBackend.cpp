// Browser backend (see WebBackend.h). The page's functions are reached through Module.rr, set by
// web/shell/rillrunner.js before the game starts.
#include "platform/backends/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"

// clang-format off
EM_JS(int, rr_page_drawable_width, (), { return Module.rr.drawableWidth(); });
EM_JS(int, rr_page_drawable_height, (), { return Module.rr.drawableHeight(); });
// The page's answer is turned into 1 or 0, so that whatever it returns as true or false reaches
// C++ as a plain int.
EM_JS(int, rr_page_attach, (int width, int height), { return Module.rr.attach(width, height) ? 1 : 0; });
// `rgba` arrives in JavaScript as an address in the module's memory. The id is chosen on the C++
// side, by TextureOf.
EM_JS(void, rr_page_texture, (int id, const void* rgba, int width, int height),
      { Module.rr.texture(id, rgba, width, height); });
EM_JS(void, rr_page_free_texture, (int id), { Module.rr.freeTexture(id); });
EM_JS(void, rr_page_begin, (float r, float g, float b), { Module.rr.begin(r, g, b); });
// `count` is the number of vertices, not of triangles: a single quad sends 6.
EM_JS(void, rr_page_triangles, (int texture, const void* vertices, int count),
      { Module.rr.triangles(texture, vertices, count); });
// The text is given by address and byte length, and `params` points at the 25 floats DrawText
// fills in.
EM_JS(void, rr_page_text, (const char* text, int length, const float* params), { Module.rr.text(text, length, params); });
EM_JS(void, rr_page_end, (), { Module.rr.end(); });
EM_JS(int, rr_page_capture, (void* rgba, int width, int height), { return Module.rr.capture(rgba, width, height) ? 1 : 0; });
EM_JS(void, rr_page_vibrate, (int milliseconds), { Module.rr.vibrate(milliseconds); });
EM_JS(int, rr_page_copy, (const char* text), { return Module.rr.copy(UTF8ToString(text)) ? 1 : 0; });
// clang-format on

namespace rr {

// The settings are not used: the page decides the size of its canvas, and a width or height of
// zero or less counts as having none.
bool WebBackend::Open(const BackendSettings&, Log&, std::string& why) {
    drawableWidth = rr_page_drawable_width();
    drawableHeight = rr_page_drawable_height();
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        why = "the page has no canvas to draw on";
        return false;
    }
    return true;
}

bool WebBackend::Attach(Engine& e, std::string& why) {
    engine = &e;
    // The game's screen size, which the drawing code uses to turn y over and CapturePlayArea to
    // size its picture. It is separate from the drawable size read in Open.
    width = e.screen.width;
    height = e.screen.height;
    if (rr_page_attach(width, height) == 0) {
        why = "this browser cannot draw with WebGL 2";
        return false;
    }
    e.haptics.SetBackend([](int ms) { rr_page_vibrate(ms); });
    e.clipboard.Connect([](const std::string& text) { return rr_page_copy(text.c_str()) != 0; });
    // The page mixes on the main thread, between frames, so the device needs no lock. Voices started
    // before the first tap lets the page make sound wait for it instead of being dropped as deviceless.
    e.audio.AttachDevice([] {}, [] {});
    // Room for about 682 quads of 6 vertices before the batch has to grow; Flush clears it but
    // keeps the memory.
    vertices.reserve(4096);
    return true;
}

// Hands the engine the stored frame time and always lets the frame go ahead.
bool WebBackend::BeginFrame(Engine&, double& frameSeconds) {
    frameSeconds = nextFrameSeconds;
    return true;
}

// `out` holds two floats per frame, one for each stereo channel. With no engine attached, before
// Attach or after Close, it is filled with silence so that the page never plays stale memory.
void WebBackend::MixSound(float* out, int frames) {
    if (engine == nullptr) {
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
        return;
    }
    mixer.Mix(out, frames, engine->audio);
}

// Returns the page's texture id for the frame's atlas, uploading the atlas the first time it is
// drawn. -1 means there is nothing to draw with, and callers then skip the item.
int WebBackend::TextureOf(const SpriteFrame& frame) {
    const Atlas* atlas = frame.atlas.get();
    if (atlas == nullptr) {
        return -1;
    }
    auto it = textures.find(atlas);
    // The map is keyed by address, and a new atlas can be allocated where a freed one was. The
    // weak pointer tells them apart: once expired, the entry belongs to the old atlas and its
    // texture must not be used.
    if (it != textures.end() && !it->second.atlas.expired()) {
        return it->second.id;
    }
    if (it != textures.end()) {
        rr_page_free_texture(it->second.id);  // a new atlas at a freed one's address
        textures.erase(it);
    }
    // A packed atlas is inflated for the upload only; the page keeps the texture.
    std::vector<std::uint8_t> scratch;
    std::string error;
    const std::uint8_t* pixels = atlas->Pixels(scratch, error);
    if (pixels == nullptr) {
        if (engine != nullptr) {
            engine->log.Warning("Page: " + error + "; its sprites are not drawn");
        }
        // The failure is remembered as -1, so the atlas is not unpacked again and the warning not
        // repeated on every frame while it lives.
        textures[atlas] = TextureEntry{frame.atlas, -1};
        return -1;
    }
    int id = nextTexture++;
    // The upload has to happen before this function returns, as `pixels` may point into `scratch`.
    rr_page_texture(id, pixels, atlas->width, atlas->height);
    textures[atlas] = TextureEntry{frame.atlas, id};
    return id;
}

// Makes `texture` the one the following vertices belong to. What was gathered for the previous
// texture is sent first, because Flush draws with `batchTexture` as it stands.
void WebBackend::UseTexture(int texture) {
    if (texture != batchTexture) {
        Flush();
        batchTexture = texture;
    }
}

// Sends the gathered triangles in the order they were added, which keeps the layers right; an
// empty batch makes no call to the page.
void WebBackend::Flush() {
    if (!vertices.empty()) {
        rr_page_triangles(batchTexture, vertices.data(), static_cast<int>(vertices.size()));
        vertices.clear();
    }
}

// The corners are x, y pairs in the order top left, top right, bottom right, bottom left, in
// screen pixels with y down. They become two triangles that share the diagonal from top left to
// bottom right, 6 vertices without an index list.
void WebBackend::Quad(int texture, const float (&c)[8], float u0, float v0, float u1, float v1,
                      const glm::vec4& color) {
    UseTexture(texture);
    const Vertex tl{c[0], c[1], u0, v0, color.r, color.g, color.b, color.a};
    const Vertex tr{c[2], c[3], u1, v0, color.r, color.g, color.b, color.a};
    const Vertex br{c[4], c[5], u1, v1, color.r, color.g, color.b, color.a};
    const Vertex bl{c[6], c[7], u0, v1, color.r, color.g, color.b, color.a};
    vertices.insert(vertices.end(), {tl, tr, br, tl, br, bl});
}

void WebBackend::Rect(int texture, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                      const glm::vec4& color) {
    const float corners[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    Quad(texture, corners, u0, v0, u1, v1, color);
}

// Everything between the page's begin and end is one frame. Sprites go first and the interface
// over them, each in list order. The last batch must be flushed before the end call, or its quads
// would be missing from this frame.
void WebBackend::Draw(const DrawList& list, std::int64_t) {
    rr_page_begin(list.clearColor.r, list.clearColor.g, list.clearColor.b);
    for (const SpriteDrawItem& item : list.sprites) {
        DrawSprite(list, item);
    }
    for (const UiDrawItem& item : list.ui) {
        if (item.kind == UiDrawItem::Kind::Image) {
            DrawImage(item);
        } else {
            DrawText(item);
        }
    }
    Flush();
    // No texture carries over: the next frame's first quad sets its own.
    batchTexture = -1;
    rr_page_end();
}

void WebBackend::DrawSprite(const DrawList& list, const SpriteDrawItem& item) {
    int texture = TextureOf(*item.frame);
    if (texture < 0) {
        return;
    }
    const SpriteFrame& f = *item.frame;
    const Atlas& atlas = *f.atlas;
    // The size takes the scale without its sign; a negative scale is handled below by swapping
    // texture coordinates.
    glm::vec2 size = f.WorldSize() * glm::abs(item.scale) * list.PixelsPerUnit();
    glm::vec2 at = list.WorldToScreen(item.position);  // the pivot, y up
    // The frame's corners around its pivot (y up), turned counter-clockwise, then y down.
    float left = -size.x * f.pivot.x, right = size.x * (1.0f - f.pivot.x);
    // A frame 100 wide and 50 high with its pivot in the middle runs from -50 to 50 and from -25
    // to 25. Turned by 90 degrees, its top right corner (50, 25) lands at (-25, 50).
    float bottom = -size.y * f.pivot.y, top = size.y * (1.0f - f.pivot.y);
    float radians = glm::radians(item.rotation);
    float cs = std::cos(radians), sn = std::sin(radians);
    const glm::vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    float corners[8];
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p{local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs};
        corners[i * 2] = at.x + p.x;
        corners[i * 2 + 1] = static_cast<float>(height) - (at.y + p.y);
    }
    float u0 = static_cast<float>(f.x) / atlas.width, u1 = static_cast<float>(f.x + f.width) / atlas.width;
    float v0 = static_cast<float>(f.y) / atlas.height, v1 = static_cast<float>(f.y + f.height) / atlas.height;
    // Swapping the coordinates mirrors the picture while the corners stay where they are.
    if (item.scale.x < 0) {
        std::swap(u0, u1);
    }
    if (item.scale.y < 0) {
        std::swap(v0, v1);
    }
    Quad(texture, corners, u0, v0, u1, v1, item.color);
}

void WebBackend::DrawImage(const UiDrawItem& item) {
    // The rectangle's `min` is its lower left corner with y up; the page wants the upper edge with
    // y down. On a screen 960 high, min.y = 100 and a height of 50 give y = 810.
    float x = item.rect.min.x, y = static_cast<float>(height) - item.rect.min.y - item.rect.size.y;
    float w = item.rect.size.x, h = item.rect.size.y;
    bool filled = item.type == ImageType::Filled;
    bool horizontal = item.fillMethod == FillMethod::Horizontal;
    float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    // Without a frame the item is a plain rectangle, drawn with texture id 0 instead of an atlas.
    // A horizontal fill keeps the left part, any other the bottom part: at 0.25 a height of 100
    // becomes 25 and y moves down by 75.
    if (item.frame == nullptr) {
        if (filled && horizontal) {
            w *= fill;
        } else if (filled) {
            y += h * (1.0f - fill);
            h *= fill;
        }
        Rect(0, x, y, w, h, 0.0f, 0.0f, 1.0f, 1.0f, item.color);
        return;
    }
    int texture = TextureOf(*item.frame);
    if (texture < 0) {
        return;
    }
    const SpriteFrame& f = *item.frame;
    float aw = f.atlas->width, ah = f.atlas->height;
    float u0 = f.x / aw, u1 = (f.x + f.width) / aw, v0 = f.y / ah, v1 = (f.y + f.height) / ah;
    // The texture is cropped by the same share as the rectangle, so a partly filled image is cut
    // off rather than squeezed.
    if (filled) {
        if (horizontal) {
            u1 = u0 + (u1 - u0) * fill;
            w *= fill;
        } else {
            v0 = v1 - (v1 - v0) * fill;
            y += h * (1.0f - fill);
            h *= fill;
        }
        if (w > 0 && h > 0) {
            Rect(texture, x, y, w, h, u0, v0, u1, v1, item.color);
        }
        return;
    }
    if (item.type == ImageType::Simple || item.border == glm::vec4(0.0f)) {
        Rect(texture, x, y, w, h, u0, v0, u1, v1, item.color);
        return;
    }
    // Nine slices: cut at the border in frame pixels, drawn at the border in screen pixels, so the
    // corners keep their shape at every canvas scale.
    float sl = std::min(item.sourceBorder.x, f.width / 2.0f),
          sb = std::min(item.sourceBorder.y, f.height / 2.0f);
    float sr = std::min(item.sourceBorder.z, f.width / 2.0f),
          st = std::min(item.sourceBorder.w, f.height / 2.0f);
    const float su[4] = {f.x / aw, (f.x + sl) / aw, (f.x + f.width - sr) / aw, (f.x + f.width) / aw};
    const float sv[4] = {f.y / ah, (f.y + st) / ah, (f.y + f.height - sb) / ah, (f.y + f.height) / ah};
    // A border wider than half the rectangle shrinks on both sides alike, as a pill's round ends do.
    float fit = std::min({1.0f, w / std::max(item.border.x + item.border.z, 1.0f),
                          h / std::max(item.border.y + item.border.w, 1.0f)});
    float dl = item.border.x * fit, dr = item.border.z * fit, dt = item.border.w * fit,
          db = item.border.y * fit;
    const float dx[4] = {x, x + dl, x + w - dr, x + w};
    const float dy[4] = {y, y + dt, y + h - db, y + h};
    // Screen pixels per frame pixel in the corners: the size tiled edges repeat their slice at.
    float across = sl + sr > 0.0f ? (dl + dr) / (sl + sr) : 1.0f;
    float down = st + sb > 0.0f ? (dt + db) / (st + sb) : 1.0f;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Columns and rows without any extent, on the screen or in the atlas, are left out: a
            // missing border or a middle squeezed to nothing.
            if (dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row] || su[col + 1] <= su[col] ||
                sv[row + 1] <= sv[row]) {
                continue;
            }
            // Only the four edges are tiled, top and bottom along x, left and right along y. The
            // corners and the centre are drawn once, stretched to their cell.
            bool alongX = item.tileEdges && col == 1 && row != 1;
            bool alongY = item.tileEdges && row == 1 && col != 1;
            float pw = dx[col + 1] - dx[col], ph = dy[row + 1] - dy[row];
            if (!alongX && !alongY) {
                Rect(texture, dx[col], dy[row], pw, ph, su[col], sv[row], su[col + 1], sv[row + 1],
                     item.color);
                continue;
            }
            // A whole number of slices, each near its own length, so the pattern meets both corners.
            float length = alongX ? pw : ph;
            float slice = alongX ? (f.width - sl - sr) * across : (f.height - st - sb) * down;
            // An edge 100 long with a slice of 30 gives 3.33, rounded to 3 tiles of 33.3 pixels
            // each. Taking the slice as at least 1 pixel limits the count to about one tile per
            // pixel, and at least one tile is drawn.
            int count = std::max(1, static_cast<int>(std::lround(length / std::max(slice, 1.0f))));
            float step = length / static_cast<float>(count);
            for (int i = 0; i < count; ++i) {
                float at = step * static_cast<float>(i);
                Rect(texture, dx[col] + (alongX ? at : 0.0f), dy[row] + (alongX ? 0.0f : at),
                     alongX ? step : pw, alongX ? ph : step, su[col], sv[row], su[col + 1], sv[row + 1],
                     item.color);
            }
        }
    }
}

void WebBackend::DrawText(const UiDrawItem& item) {
    if (item.text == nullptr || item.text->empty()) {
        return;
    }
    // The page draws the text at once, so the quads gathered so far must go out first, or they
    // would land on top of it.
    Flush();
    // The page lays the text out and draws it with the browser's fonts, so every script shows.
    const float params[25] = {item.rect.min.x,
                              static_cast<float>(height) - item.rect.min.y - item.rect.size.y,
                              item.rect.size.x,
                              item.rect.size.y,
                              item.fontPixels,
                              item.minFontPixels > 0.0f ? item.minFontPixels : item.fontPixels,
                              item.bold ? 1.0f : 0.0f,
                              static_cast<float>(item.alignment),
                              item.wrap ? 1.0f : 0.0f,
                              item.color.r,
                              item.color.g,
                              item.color.b,
                              item.color.a,
                              item.shadow ? 1.0f : 0.0f,
                              item.shadowColor.r,
                              item.shadowColor.g,
                              item.shadowColor.b,
                              item.shadowColor.a,
                              item.shadowOffset.x,
                              -item.shadowOffset.y,
                              item.outline ? item.outlineWidth : 0.0f,
                              item.outlineColor.r,
                              item.outlineColor.g,
                              item.outlineColor.b,
                              item.outlineColor.a};
    // The values go by position, so their order and number must match what the page reads.
    // Positions and the shadow's offset are already y down. The length counts UTF-8 bytes, not
    // characters.
    rr_page_text(item.text->data(), static_cast<int>(item.text->size()), params);
}

bool WebBackend::Screenshot(const std::filesystem::path&, std::string& error) {
    error = "the page saves its own pictures (the share button's PNG download)";
    return false;
}

bool WebBackend::CapturePlayArea(Atlas& pixels, std::string& error) {
    // The atlas stores its size in 16 bits, so a side above 65535 would be cut short by the casts
    // below. Before Attach the size is not known either.
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff) {
        error = "the play area has no size";
        return false;
    }
    pixels.width = static_cast<std::uint16_t>(width);
    pixels.height = static_cast<std::uint16_t>(height);
    // Four bytes per pixel, allocated before the call because the page writes straight into this
    // memory: 540x960 takes 2,073,600 bytes.
    pixels.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (rr_page_capture(pixels.rgba.data(), width, height) == 0) {
        error = "the page could not read its canvas";
        return false;
    }
    return true;
}

// Detaches the audio while the engine is still known, then forgets it, after which MixSound gives
// silence. The engine must live until this call; a second call does nothing.
void WebBackend::Close() {
    if (engine != nullptr) {
        engine->audio.DetachDevice();
    }
    engine = nullptr;
}

}  // namespace rr
