#pragma once
// The window's icon: a water droplet drawn in code, so the window has one before any package loads.

#include <array>
#include <cmath>

namespace rr {

struct WindowIcon {
    static constexpr int kSize = 64;
    std::array<unsigned char, kSize * kSize * 4> pixels{};

    WindowIcon() {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                float u = (x + 0.5f) / kSize * 2.0f - 1.0f;
                float v = (y + 0.5f) / kSize * 2.0f - 1.0f;  // down
                // A circle below, narrowing to a point at the top.
                float r = v > 0.0f ? 0.62f : 0.62f * (1.0f + v * 0.95f);
                float dy = v > 0.0f ? v - 0.25f : 0.0f;
                float d = std::sqrt(u * u + dy * dy);
                bool inside = v > -0.95f && d < r + 0.12f && (v <= 0.0f ? std::fabs(u) < r : d < 0.74f);
                unsigned char* p =
                    &pixels[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
                if (!inside) {
                    continue;
                }
                bool shine = (u + 0.28f) * (u + 0.28f) + (v - 0.2f) * (v - 0.2f) < 0.02f;
                bool rim = (v <= 0.0f ? std::fabs(u) > r - 0.1f : d > 0.64f) || v < -0.85f;
                p[0] = rim ? 29 : shine ? 240 : 40;
                p[1] = rim ? 43 : shine ? 250 : 170;
                p[2] = rim ? 58 : shine ? 255 : 230;
                p[3] = 255;
            }
        }
    }
};

}  // namespace rr
