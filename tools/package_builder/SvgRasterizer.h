#pragma once
// Draws an SVG file with librsvg at a chosen pixel width (the height follows the drawing's own aspect
// ratio) and hands back straight-alpha RGBA rows from the top, the way atlases store them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rr {

class SvgRasterizer {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    static bool Render(const std::filesystem::path& svg, int pixelWidth, Image& out, std::string& error);
};

}  // namespace rr
