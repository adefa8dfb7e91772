#pragma once
// What a backend draws for one frame: the camera, the sprites in world space (already sorted back
// to front) and then the interface in screen pixels (y up, in drawing order). Items point at frames
// and texts owned by the scene; the list is valid until the scene changes.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/SpriteFrame.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rr {

struct SpriteDrawItem {
    const SpriteFrame* frame = nullptr;
    glm::vec2 position{0.0f};  // world units, the frame's pivot lands here
    float rotation = 0.0f;     // degrees, counter-clockwise
    glm::vec2 scale{1.0f};     // negative mirrors
    glm::vec4 color{1.0f};
    int layer = 0;
    int order = 0;
    std::uint32_t sequence = 0;  // when its renderer came alive; breaks ties in drawing order
    bool rim = false;            // a dark copy drawn just behind its sprite, to outline it
};

struct UiDrawItem {
    enum class Kind : std::uint8_t { Image, Text };
    Kind kind = Kind::Image;
    UiRect rect;  // screen pixels, y up
    glm::vec4 color{1.0f};
    // Image
    const SpriteFrame* frame = nullptr;  // none: a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    glm::vec4 border{0.0f};        // screen pixels: left, bottom, right, top
    glm::vec4 sourceBorder{0.0f};  // the same border in frame pixels, where the slices are cut
    bool tileEdges = false;        // sliced: the edges repeat rather than stretch (see Image)
    // Text
    const std::string* text = nullptr;
    float fontPixels = 0.0f;
    // What the text may shrink to where `fontPixels` would not fit its rectangle; the same as
    // `fontPixels` unless the style enlarges texts or the label may shrink to fit.
    float minFontPixels = 0.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool shadow = false;
    glm::vec4 shadowColor{0.0f};
    glm::vec2 shadowOffset{0.0f};  // screen pixels, y up
    bool outline = false;
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;  // screen pixels
};

struct DrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    glm::vec2 cameraPosition{0.0f};
    float orthographicSize = 5.0f;
    glm::vec4 clearColor{0.1f, 0.3f, 0.4f, 1.0f};
    std::vector<SpriteDrawItem> sprites;
    std::vector<UiDrawItem> ui;

    // World units to screen pixels (y up).
    float PixelsPerUnit() const { return screenHeight / (2.0f * orthographicSize); }
    glm::vec2 WorldToScreen(glm::vec2 world) const {
        float ppu = PixelsPerUnit();
        return {screenWidth * 0.5f + (world.x - cameraPosition.x) * ppu,
                screenHeight * 0.5f + (world.y - cameraPosition.y) * ppu};
    }
};

}  // namespace rr
