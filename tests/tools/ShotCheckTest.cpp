/*
 * Tests the check that tells a real screenshot from a failed one. The fixture paints small PNG
 * pictures into a temporary folder from a colour function. A picture with clear contrast must pass
 * at its own size, while a wrong size, a nearly uniform picture and an unreadable file must each
 * be refused with a problem text that tells them apart.
 */
#include "tools/shot_check/ShotCheck.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class ShotCheckTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeTempFolder("rr-shotcheck"); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // An RGB picture whose pixel (x, y) has the colour `paint` gives.
    template <typename F>
    std::filesystem::path Write(const char* name, int width, int height, F paint) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::array<std::uint8_t, 3> c = paint(x, y);
                std::copy(c.begin(), c.end(), rgb.begin() + (y * width + x) * 3);
            }
        }
        auto file = folder / name;
        // The writer returns 0 on failure. The check is an EXPECT because gtest's ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_NE(stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3), 0);
        return file;
    }

    std::filesystem::path folder;
};

TEST_F(ShotCheckTest, APictureWithDrawingsPassesAtItsOwnSizeOnly) {
    // The stream's blue with a pale card in the middle, as an alert over a screen looks.
    auto file = Write("screen.png", 90, 160, [](int x, int y) {
        // The card covers 49x59 pixels, about a fifth of the picture.
        bool card = x > 20 && x < 70 && y > 50 && y < 110;
        return card ? std::array<std::uint8_t, 3>{240, 240, 230} : std::array<std::uint8_t, 3>{31, 107, 140};
    });
    ShotCheck::Result right = ShotCheck::Check(file, 90, 160);
    EXPECT_TRUE(right.ok) << right.problem;
    EXPECT_GT(right.spread, ShotCheck::kMinSpread);

    ShotCheck::Result turned = ShotCheck::Check(file, 160, 90);
    EXPECT_FALSE(turned.ok);
    EXPECT_EQ(turned.problem, "is 90x160, not 160x90");
}

TEST_F(ShotCheckTest, APlainOrBarelyVaryingPictureCountsAsBlank) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing and convert
        // to it.
        std::array<std::uint8_t, 3> (*paint)(int, int);
    };
    const Case cases[] = {
        {"black.png",
         [](int, int) {
             return std::array<std::uint8_t, 3>{0, 0, 0};
         }},
        {"clear-colour.png",
         [](int, int) {
             return std::array<std::uint8_t, 3>{31, 107, 140};
         }},
        // A dither of two neighbouring shades: the window came up but nothing was drawn in it.
        {"dither.png",
         [](int x, int y) {
             // The shades differ by only 4, so a check that merely looked for a second colour
             // would let this picture through.
             std::uint8_t v = (x + y) % 2 == 0 ? 100 : 104;
             return std::array<std::uint8_t, 3>{v, v, v};
         }},
    };
    for (const Case& c : cases) {
        ShotCheck::Result result = ShotCheck::Check(Write(c.name, 64, 64, c.paint), 64, 64);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.problem.find("blank"), std::string::npos) << c.name << ": " << result.problem;
    }
}

TEST_F(ShotCheckTest, AFileThatIsNoPictureIsToldAndNotTakenForOne) {
    auto cut = Write("cut.png", 64, 64, [](int x, int) {
        // Reaches 63 * 4 = 252, which still fits a byte. The gradient has plenty of contrast, so
        // the refusal must come from the cut and not from blankness.
        return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(x * 4), 0, 0};
    });
    // Forty bytes still hold the 8-byte signature and the 25-byte header chunk, so the size is
    // readable but the pixels are not.
    std::filesystem::resize_file(cut, 40);  // a write that stopped part of the way
    std::ofstream(folder / "text.png") << "not a picture";
    for (const auto& file : {cut, folder / "text.png", folder / "missing.png"}) {
        ShotCheck::Result result = ShotCheck::Check(file, 64, 64);
        EXPECT_FALSE(result.ok) << file;
        EXPECT_NE(result.problem.find("cannot be read"), std::string::npos) << result.problem;
    }
}

}  // namespace
}  // namespace rr::test
