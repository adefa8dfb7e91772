/*
 * Checks the rectangle packer by its results alone: one placement for each input size, in the same
 * order, and the sizes of the atlases the placements refer to. The cases cover a good fit, a
 * spread over several atlases, the area taken by large equal frames, and refusal of sizes out of
 * range.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/package_builder/ShelfPacker.h"

namespace rr::test {
namespace {

using Size = ShelfPacker::Size;

TEST(ShelfPackerTest, PlacesEveryRectangleApartInsideItsAtlas) {
    constexpr int kPadding = 2;
    struct Case {
        const char* what;
        int maxSide;
        std::vector<Size> sizes;
        std::size_t atlases;
    };
    // Padding is needed between rectangles but not at the border, so 64x64 fills an atlas exactly.
    // As 31 + 2 + 31 = 64, four squares fit a page and ten need three. Two widths of 40 need 82,
    // so they go in separate rows, 18 high together.
    const Case cases[] = {
        {"one", 64, {{10, 20}}, 1},
        {"exactly the limit", 64, {{64, 64}}, 1},
        {"mixed heights", 256, {{30, 10}, {5, 50}, {40, 40}, {12, 12}, {70, 3}, {1, 1}}, 1},
        {"four a page", 64, std::vector<Size>(10, {31, 31}), 3},
        {"too wide for a shared row", 64, {{40, 8}, {40, 8}}, 1},
        {"a page each", 64, {{60, 40}, {60, 40}, {60, 40}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ShelfPacker::Placement> at;
        std::vector<Size> atlases;
        std::string error;
        ASSERT_TRUE(ShelfPacker(kPadding, c.maxSide).Pack(c.sizes, at, atlases, error)) << error;
        ASSERT_EQ(at.size(), c.sizes.size());
        EXPECT_EQ(atlases.size(), c.atlases);
        for (const Size& a : atlases) {
            EXPECT_LE(a.width, c.maxSide);
            EXPECT_LE(a.height, c.maxSide);
        }
        for (std::size_t i = 0; i < at.size(); ++i) {
            ASSERT_LT(at[i].atlas, atlases.size());
            const Size& a = atlases[at[i].atlas];
            EXPECT_TRUE(at[i].x >= 0 && at[i].y >= 0 && at[i].x + c.sizes[i].width <= a.width &&
                        at[i].y + c.sizes[i].height <= a.height)
                << "rectangle " << i << " leaves its atlas";
            for (std::size_t j = 0; j < i; ++j) {
                bool apart = at[i].atlas != at[j].atlas || at[i].x >= at[j].x + c.sizes[j].width + kPadding ||
                             at[j].x >= at[i].x + c.sizes[i].width + kPadding ||
                             at[i].y >= at[j].y + c.sizes[j].height + kPadding ||
                             at[j].y >= at[i].y + c.sizes[i].height + kPadding;
                EXPECT_TRUE(apart) << "rectangles " << j << " and " << i << " closer than the padding";
            }
        }
    }
}

// Three large frames of an animation: a row or a column, not a square with a frame-sized hole in it (a
// texture takes its whole rectangle in memory).
TEST(ShelfPackerTest, LargeFramesTakeTheRowWidthThatLeavesNoHole) {
    std::vector<ShelfPacker::Placement> at;
    std::vector<Size> atlases;
    std::string error;
    ASSERT_TRUE(ShelfPacker(2, 4096).Pack(std::vector<Size>(3, {720, 1280}), at, atlases, error)) << error;
    ASSERT_EQ(atlases.size(), 1u);
    // A row is 2164x1280 and a column 720x3844, both within the limit of 2,769,920 pixels. Two by
    // two would take 1442x2562, or 3,694,404, and fail.
    const long area = static_cast<long>(atlases[0].width) * atlases[0].height;
    EXPECT_LE(area, (3L * 720 + 2 * 2) * 1280) << atlases[0].width << "x" << atlases[0].height;
}

TEST(ShelfPackerTest, RefusesARectangleLargerThanAnAtlas) {
    // One pixel too wide, one too tall, and a width of zero. The bad size comes second, hence
    // "rectangle 1" counted from 0.
    for (Size size : {Size{65, 1}, Size{1, 65}, Size{0, 5}}) {
        std::vector<ShelfPacker::Placement> at;
        std::vector<Size> atlases;
        std::string error;
        EXPECT_FALSE(ShelfPacker(2, 64).Pack({{4, 4}, size}, at, atlases, error));
        EXPECT_NE(error.find("rectangle 1"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rr::test
