#pragma once
// Where the top-of-screen controls go on phones with a cut-out at the top edge: anchor boxes as
// fractions of the parent's width and height from the bottom left, all inside the band from 0.875 to
// 0.935 of the height, just below the cut-out. A fitted rectangle fills its box exactly.

#include <glm/glm.hpp>

namespace rr {

class Log;
class RectTransform;
class ScreenUtility;

class CutOutLayout {
public:
    struct Box {
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
    };

    // The elixir panel and its background, in every scene that has them.
    static inline const Box elixirPanel{{0.0f, 0.875f}, {0.3f, 0.935f}};
    // The shop and options back buttons and the tutorial's skip panel.
    static inline const Box rightCorner{{0.8f, 0.875f}, {1.0f, 0.935f}};
    // The pause button of the run.
    static inline const Box pauseButton{{0.91f, 0.88f}, {0.95f, 0.93f}};

    // Whether the screen has the top cut-out, so an adjuster has work to do; a missing screen service
    // is logged in `adjuster`'s name and leaves the layout as built.
    static bool Applies(const ScreenUtility* screen, Log& log, const char* adjuster);

    // Anchors the rectangle to the box with no offset and no extra size. A scene without that control
    // passes null, and nothing happens.
    static void Fit(RectTransform* rect, const Box& box);
};

}  // namespace rr
