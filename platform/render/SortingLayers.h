#pragma once
// The sorting layers, back to front. Sprites draw by layer first, then by their order in it.

#include <array>
#include <string_view>

namespace rr {

struct SortingLayers {
    static constexpr std::array<std::string_view, 6> names = {"BackGround", "Default", "Obstacles",
                                                              "Player",     "Effects", "Foreground"};

    // The layer's place; an unknown name draws with "Default".
    static int Index(std::string_view name) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                return static_cast<int>(i);
            }
        }
        return 1;
    }
};

}  // namespace rr
