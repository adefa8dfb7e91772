#pragma once
// A drawing of the interface kit that stretches to any size with its rims and round ends whole:
// the sprite's name in the title package and its border (the drawing's corner radius in its own
// pixels, leaving a sliver of middle to stretch). The kit's looks are named here, beside the ui
// types, so the engine's own overlays (the rewarded video, the share sheet) wear them as the
// scenes do. Before the package has loaded they draw as plain tinted rectangles.

#include <glm/glm.hpp>

#include "platform/ui/Image.h"

namespace rr {

struct SlicedLook {
    const char* sprite = "";
    float border = 0.0f;
    bool tileEdges = false;  // the drawing's edges repeat rather than stretch (a dashed rule)

    // Gives `image` this look, tinted by `color`.
    Image& Apply(Image& image, glm::vec4 color) const {
        image.sprite = sprite;
        image.color = color;
        image.type = ImageType::Sliced;
        image.border = glm::vec4(border);
        image.tileEdges = tileEdges;
        return image;
    }
};

namespace kit {

// Every button's face, and the small dark counters and backs at the screen's edges.
inline constexpr SlicedLook kPill{"UiPill", 62.0f};
// A framed card with a shadow: alerts, the game-over card, the shop's offers, the overlays' cards.
// Its dashed inner rule repeats along the edges, keeping the length of its dashes.
inline constexpr SlicedLook kPanel{"UiPanel", 60.0f, true};
// A rounded bar: the countdown's and the loading bar's track.
inline constexpr SlicedLook kBar{"UiBar", 24.0f};
// The hollow gold pill drawn around the element that holds the keyboard's focus.
inline constexpr SlicedLook kRing{"UiRing", 62.0f};

}  // namespace kit
}  // namespace rr
