#pragma once
// Writes pictures as PNG files (stb_image_write). The file appears whole or not at all: it is
// written beside its place under a temporary name and then renamed, so whoever polls for it never
// sees half a picture.

#include <filesystem>
#include <string>

namespace rr {

struct Atlas;

class PngWriter {
public:
    // Drops the alpha channel: a 24-bit RGB picture. False with the reason when it cannot.
    static bool WriteRgb(const std::filesystem::path& file, const Atlas& pixels, std::string& error);
    // Keeps the alpha channel; `rgba` is width * height * 4 bytes, rows from the top.
    static bool WriteRgba(const std::filesystem::path& file, int width, int height, const unsigned char* rgba,
                          std::string& error);
};

}  // namespace rr
