/*
 * Averages an RGBA page down to a smaller one in a single pass over its rows. The constructor
 * works out once how each source column divides between output columns; Feed splits source rows
 * between two rows of premultiplied sums and turns the upper one into bytes when it is complete.
 * Position and sums persist between calls, so rows must arrive in order.
 */
#include "platform/assets/AtlasScaler.h"

#include <algorithm>
#include <cmath>

namespace rr {

// Output sizes are clamped to the source, so a step is at least 1 and a source pixel reaches at
// most two columns and two rows. The steps read width and height already clamped, which relies on
// the members' declaration order.
AtlasScaler::AtlasScaler(int sourceWidth, int sourceHeight, int width, int height)
    : sourceWidth(std::max(1, sourceWidth)),
      sourceHeight(std::max(1, sourceHeight)),
      width(std::clamp(width, 1, this->sourceWidth)),
      height(std::clamp(height, 1, this->sourceHeight)),
      stepX(static_cast<float>(this->sourceWidth) / static_cast<float>(this->width)),
      stepY(static_cast<float>(this->sourceHeight) / static_cast<float>(this->height)),
      shares(static_cast<std::size_t>(this->sourceWidth)),
      current(static_cast<std::size_t>(this->width) * 4, 0.0f),
      next(static_cast<std::size_t>(this->width) * 4, 0.0f),
      row(static_cast<std::size_t>(this->width) * 4, 0) {
    for (int x = 0; x < this->sourceWidth; ++x) {
        // Source column x spans [x, x + 1); output column c spans [c * stepX, (c + 1) * stepX).
        const int column = std::min(this->width - 1, static_cast<int>(static_cast<float>(x) / stepX));
        const float edge = static_cast<float>(column + 1) * stepX;
        const float first = std::clamp(edge - static_cast<float>(x), 0.0f, 1.0f);
        // Going from 5 columns to 2, stepX is 2.5: column 2 has edge 2.5 and gives half to each
        // output column. The last output column has no next one, so its source columns count in
        // full.
        const bool straddles = first < 1.0f && column + 1 < this->width;
        shares[static_cast<std::size_t>(x)] = {column, straddles ? first : 1.0f,
                                               straddles ? 1.0f - first : 0.0f};
    }
}

void AtlasScaler::Feed(int rows, const std::uint8_t* pixels, const Atlas::BandTaker& take) {
    const float area = stepX * stepY;
    for (int r = 0; r < rows && sourceRow < sourceHeight; ++r, ++sourceRow) {
        const std::uint8_t* in =
            pixels + static_cast<std::size_t>(r) * static_cast<std::size_t>(sourceWidth) * 4;
        const float edge = static_cast<float>(outputRow + 1) * stepY;
        float up = std::clamp(edge - static_cast<float>(sourceRow), 0.0f, 1.0f);
        if (outputRow + 1 >= height) {
            up = 1.0f;  // the last output row takes whatever rounding leaves
        }
        const float down = 1.0f - up;
        for (int x = 0; x < sourceWidth; ++x) {
            const std::uint8_t* p = in + static_cast<std::size_t>(x) * 4;
            const float alpha = static_cast<float>(p[3]) / 255.0f;
            // Averaging an opaque 200 with a clear pixel sums to colour 200 and alpha 1, so the
            // colour stays 200 while alpha becomes 1 / 2, stored as 128.
            const float value[4] = {p[0] * alpha, p[1] * alpha, p[2] * alpha, alpha};
            const Share& share = shares[static_cast<std::size_t>(x)];
            for (int part = 0; part < 2; ++part) {
                const float wx = part == 0 ? share.first : share.second;
                // This also keeps the last column from writing past the end of the sums.
                if (wx <= 0.0f) {
                    continue;
                }
                const std::size_t at = static_cast<std::size_t>(share.column + part) * 4;
                for (std::size_t c = 0; c < 4; ++c) {
                    current[at + c] += value[c] * wx * up;
                    next[at + c] += value[c] * wx * down;
                }
            }
        }
        // The output row is complete once a source row reaches its lower edge (the last, at the end).
        const bool complete = outputRow + 1 < height ? static_cast<float>(sourceRow + 1) >= edge - 1e-4f
                                                     : sourceRow + 1 == sourceHeight;
        if (complete) {
            for (std::size_t i = 0; i < current.size(); i += 4) {
                const float alpha = current[i + 3];
                for (std::size_t c = 0; c < 3; ++c) {
                    const float colour = alpha > 0.0f ? current[i + c] / alpha : 0.0f;
                    row[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(colour, 0.0f, 255.0f)));
                }
                row[i + 3] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(alpha / area, 0.0f, 1.0f) * 255.0f));
            }
            take(outputRow, 1, row.data());
            ++outputRow;
            // next already holds the lower share of a straddling source row, so it becomes the
            // current sums, and the old buffer is cleared for the row after.
            current.swap(next);
            std::fill(next.begin(), next.end(), 0.0f);
        }
    }
}

}  // namespace rr
