#pragma once
// One page of straight-alpha RGBA pixels that sprite frames are cut from. An atlas read from a
// package keeps only its compressed stream and inflates it when a renderer first needs the pixels,
// so a run that never draws (headless) never holds them, and one that draws holds each only while
// it is handed over. Atlases made in memory (the package builder, screen captures) hold their pixels.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rr {

struct Atlas {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> rgba;    // width * height * 4 bytes, rows from the top; empty when packed
    std::vector<std::uint8_t> packed;  // the zlib stream of those pixels, as a package stores them
    std::string name;                  // the package entry, for error messages

    bool HoldsPixels() const { return !rgba.empty(); }
    // The width * height * 4 bytes of pixels: the held ones, or `scratch` inflated from the packed
    // stream. Nothing, with the reason in `error`, when the stream does not give exactly that many.
    const std::uint8_t* Pixels(std::vector<std::uint8_t>& scratch, std::string& error) const;

    // `take(firstRow, rows, pixels)` for bands of at most `bandRows` rows (rows * width * 4 bytes), top to
    // bottom, inflated into `scratch` one band at a time: a texture upload then never holds a whole
    // page twice. False, with the reason in `error`, when the stream does not give exactly the page; the
    // bands before the damage have been handed over by then.
    using BandTaker = std::function<void(int firstRow, int rows, const std::uint8_t* pixels)>;
    bool ForEachBand(int bandRows, std::vector<std::uint8_t>& scratch, const BandTaker& take,
                     std::string& error) const;
};

}  // namespace rr
