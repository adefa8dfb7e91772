#pragma once
// Shrinks an atlas page as its rows stream past, for a texture that is never drawn at full size: each
// pixel of the smaller page is the average of the area of the page it covers, weighted by alpha so
// transparent pixels lend no colour to the edges of shapes. Rows come in top to bottom and finished rows
// leave as soon as they are complete, so only two rows of sums are ever held.

#include <cstdint>
#include <vector>

#include "platform/assets/Atlas.h"

namespace rr {

class AtlasScaler {
public:
    // From sourceWidth x sourceHeight to width x height, neither larger than the source (nor zero).
    AtlasScaler(int sourceWidth, int sourceHeight, int width, int height);

    // The next `rows` source rows (sourceWidth * 4 bytes each); every finished row is handed to `take`
    // as a band of one row of width * 4 bytes.
    void Feed(int rows, const std::uint8_t* pixels, const Atlas::BandTaker& take);

private:
    struct Share {
        int column;    // the first output column a source column lands in
        float first;   // its part in that column
        float second;  // and in the next one (0 when it lies within one)
    };

    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
    float stepX;  // source pixels per output pixel
    float stepY;
    std::vector<Share> shares;   // per source column
    std::vector<float> current;  // premultiplied sums of the output row being made: r, g, b, a
    std::vector<float> next;     // and of the one after, which a straddling source row reaches
    std::vector<std::uint8_t> row;
    int sourceRow = 0;
    int outputRow = 0;
};

}  // namespace rr
