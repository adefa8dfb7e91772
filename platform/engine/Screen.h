#pragma once
// The screen (or window) size in pixels, as the game measures it.

#include <algorithm>
#include <cmath>

namespace rr {

struct Screen {
    // The game is made for phones held upright: from the tallest phones (9:21) to the 9:16 reference.
    static constexpr float kWidestAspect = 9.0f / 16.0f;
    static constexpr float kNarrowestAspect = 9.0f / 21.0f;

    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;

    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }

    // The portrait play area the game runs in on a window or display of this size: the largest area
    // of a phone's shape that fits it. A wider shape (a desktop monitor, a square window) gets an
    // exact 9:16 area of (nearly) its full height, so it plays as the reference screen does; a taller
    // one a 9:21 area of its full width; a phone shape is kept as it is. The rest of the window is the
    // backend's to fill.
    static Screen FitPlayArea(int windowWidth, int windowHeight) {
        Screen area;
        area.width = std::max(1, windowWidth);
        area.height = std::max(1, windowHeight);
        if (area.Aspect() > kWidestAspect) {
            int units = area.height / 16;
            area.width = units > 0 ? units * 9 : std::max(1, static_cast<int>(area.height * kWidestAspect));
            area.height = units > 0 ? units * 16 : area.height;
        } else if (area.Aspect() < kNarrowestAspect) {
            area.height = std::max(1, static_cast<int>(std::lround(area.width / kNarrowestAspect)));
        }
        return area;
    }
};

}  // namespace rr
