/*
 * Encodes pixels as PNG through stb_image_write, with or without alpha. Both public methods end in
 * WriteWhole, which writes a ".part" file beside the target and renames it into place; WriteRgb
 * first repacks the pixels to three bytes each.
 */
#include "platform/services/PngWriter.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/assets/SpriteFrame.h"

namespace rr {

namespace {

bool WriteWhole(const std::filesystem::path& file, int width, int height, int channels,
                const unsigned char* data, std::string& error) {
    if (width <= 0 || height <= 0 || data == nullptr) {
        error = "the picture is empty";
        return false;
    }
    std::filesystem::path partial = file;
    partial += ".part";
    // The last argument is the bytes per row: rows are packed with no padding between them.
    if (stbi_write_png(partial.c_str(), width, height, channels, data, width * channels) == 0) {
        error = "cannot write " + partial.string();
        return false;
    }
    std::error_code renameError;
    std::filesystem::rename(partial, file, renameError);
    if (renameError) {
        // The error code is passed again only to keep the removal from throwing; the rename's
        // failure is already established.
        std::filesystem::remove(partial, renameError);
        error = "cannot move the picture to " + file.string();
        return false;
    }
    return true;
}

}  // namespace

bool PngWriter::WriteRgb(const std::filesystem::path& file, const Atlas& pixels, std::string& error) {
    // Widened before multiplying, so a big picture does not overflow int. A 2 by 2 picture counts
    // 4 pixels, needs 16 bytes and yields 12.
    std::size_t count = static_cast<std::size_t>(pixels.width) * pixels.height;
    if (pixels.rgba.size() < count * 4) {
        error = "the picture is smaller than its size says";
        return false;
    }
    std::vector<unsigned char> rgb(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        rgb[i * 3] = pixels.rgba[i * 4];
        rgb[i * 3 + 1] = pixels.rgba[i * 4 + 1];
        rgb[i * 3 + 2] = pixels.rgba[i * 4 + 2];
    }
    return WriteWhole(file, pixels.width, pixels.height, 3, rgb.data(), error);
}

bool PngWriter::WriteRgba(const std::filesystem::path& file, int width, int height, const unsigned char* rgba,
                          std::string& error) {
    return WriteWhole(file, width, height, 4, rgba, error);
}

}  // namespace rr
