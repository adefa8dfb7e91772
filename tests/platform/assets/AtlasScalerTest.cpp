// A page shrunk as its rows stream past: every output row once and in order, areas averaged, and
// transparent pixels lending no colour to the shapes beside them.
#include "platform/assets/AtlasScaler.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rr::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gathers what the scaler hands out; inOrder stays false once a row has come out of turn.
struct Shrunk {
    Bytes pixels;
    bool inOrder = true;
    int rows = 0;
};

// Feeds `page` in bands of `band` rows.
Shrunk Shrink(const Bytes& page, int w, int h, int toW, int toH, int band) {
    AtlasScaler scaler(w, h, toW, toH);
    Shrunk out;
    Atlas::BandTaker take = [&out, toW](int firstRow, int rows, const std::uint8_t* pixels) {
        // The count so far is also the number of the next row expected, so it is compared before
        // being raised. A repeated, skipped or grouped row fails here.
        out.inOrder = out.inOrder && firstRow == out.rows && rows == 1;
        out.rows += rows;
        // Copies one row of four-byte pixels, which is enough because a call with more rows has
        // already cleared inOrder.
        out.pixels.insert(out.pixels.end(), pixels, pixels + static_cast<std::size_t>(toW) * 4);
    };
    for (int row = 0; row < h; row += band) {
        // The last band is cut to the rows that remain: 20 rows in bands of 7 are fed as 7, 7 and
        // 6.
        scaler.Feed(std::min(band, h - row), page.data() + static_cast<std::size_t>(row) * w * 4, take);
    }
    return out;
}

TEST(AtlasScalerTest, EveryRowComesOnceInOrderAndAnEvenPageStaysEven) {
    struct Case {
        int w, h, toW, toH, band;
    };
    // Covers exact halves, uneven ratios, a band larger than the page and a page that keeps its
    // size.
    const Case cases[] = {
        {8, 8, 4, 4, 3}, {1442, 20, 1082, 15, 7}, {7, 7, 3, 3, 1}, {100, 37, 13, 5, 100}, {5, 5, 5, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " to " + std::to_string(c.toW) + "x" +
                     std::to_string(c.toH));
        Bytes page;
        for (int i = 0; i < c.w * c.h; ++i) {
            page.insert(page.end(), {40, 120, 200, 255});
        }
        Shrunk out = Shrink(page, c.w, c.h, c.toW, c.toH, c.band);
        EXPECT_TRUE(out.inOrder);
        EXPECT_EQ(out.rows, c.toH);
        ASSERT_EQ(out.pixels.size(), static_cast<std::size_t>(c.toW * c.toH * 4));
        for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
            ASSERT_EQ(Bytes(out.pixels.begin() + i, out.pixels.begin() + i + 4), (Bytes{40, 120, 200, 255}))
                << "pixel " << i / 4;
        }
    }
}

TEST(AtlasScalerTest, AreasAreAveragedAndTransparencyLendsNoColour) {
    // 4x2: columns 0-1 opaque red and white, column 2 transparent black, column 3 opaque blue; halved.
    const Bytes red{255, 0, 0, 255}, white{255, 255, 255, 255}, clear{0, 0, 0, 0}, blue{0, 0, 255, 255};
    Bytes page;
    for (int row = 0; row < 2; ++row) {
        for (const Bytes* p : {&red, &white, &clear, &blue}) {
            page.insert(page.end(), p->begin(), p->end());
        }
    }
    // Each output pixel covers a 2x2 block of the input, so the four columns become two pixels.
    Shrunk out = Shrink(page, 4, 2, 2, 1, 2);
    ASSERT_EQ(out.pixels.size(), 8u);
    // Red and white average to 127.5 in green and blue, which rounds to 128.
    EXPECT_EQ(Bytes(out.pixels.begin(), out.pixels.begin() + 4), (Bytes{255, 128, 128, 255}))
        << "red and white";
    // Alpha averages to 128, but colour is weighted by alpha, so blue stays 255; a plain average
    // would have halved it too.
    EXPECT_EQ(Bytes(out.pixels.begin() + 4, out.pixels.end()), (Bytes{0, 0, 255, 128}))
        << "blue at half cover, not darkened by the transparent black";
}

}  // namespace
}  // namespace rr::test
