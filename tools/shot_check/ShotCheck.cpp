/*
 * Judges a screenshot in three steps, stopping at the first that fails: decode it, compare its
 * size, then measure how much its brightness varies. The result starts as not ok and becomes ok
 * only at the end, so each early return needs to set just the problem text. The spread stays 0
 * when an earlier step fails.
 */
#include "tools/shot_check/ShotCheck.h"

#include <cmath>
#include <memory>

// Static, so the reader does not clash with another copy of it linked into the same program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace rr {

ShotCheck::Result ShotCheck::Check(const std::filesystem::path& file, int width, int height,
                                   double minSpread) {
    Result result;
    int channels = 0;
    // Asking for 3 channels makes stb_image convert any picture to RGB, so the loop can step three
    // bytes per pixel whatever the file holds.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &result.width, &result.height, &channels, 3), stbi_image_free);
    if (!pixels) {
        result.problem = "cannot be read as a picture (" + std::string(stbi_failure_reason()) + ")";
        return result;
    }
    if (result.width != width || result.height != height) {
        result.problem = "is " + std::to_string(result.width) + "x" + std::to_string(result.height) +
                         ", not " + std::to_string(width) + "x" + std::to_string(height);
        return result;
    }
    // Welford's running mean and variance of the brightness, over every pixel.
    double mean = 0.0, squares = 0.0;
    std::size_t count = static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height);
    const unsigned char* p = pixels.get();
    for (std::size_t i = 0; i < count; ++i, p += 3) {
        double brightness = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        double delta = brightness - mean;
        mean += delta / static_cast<double>(i + 1);
        // One factor uses the mean before this pixel and the other the mean after it. Brightness 0
        // then 10 gives a mean of 5 and squares of 10 * 5 = 50, so the spread is sqrt(50 / 2) = 5,
        // blank under the default limit of 6.
        squares += delta * (brightness - mean);
    }
    result.spread = count > 0 ? std::sqrt(squares / static_cast<double>(count)) : 0.0;
    if (result.spread < minSpread) {
        result.problem = "looks blank (brightness spread " + std::to_string(result.spread) + ")";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace rr
