#pragma once
// The screen (or window) size in pixels, as the game measures it.

namespace rr {

struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;

    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
};

}  // namespace rr
