#pragma once
// Checks one screenshot of the gallery: that it can be read, has the size asked for and is not blank
// (its brightness varies across the picture, as any drawn screen's does).

#include <filesystem>
#include <string>

namespace rr {

class ShotCheck {
public:
    struct Result {
        bool ok = false;
        int width = 0;
        int height = 0;
        double spread = 0.0;  // standard deviation of the brightness, 0..255
        std::string problem;  // empty when ok
    };

    // Below this spread a picture counts as blank: a single colour, or a colour with a little noise.
    static constexpr double kMinSpread = 6.0;

    static Result Check(const std::filesystem::path& file, int width, int height,
                        double minSpread = kMinSpread);
};

}  // namespace rr
