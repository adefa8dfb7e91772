// An atlas's pixels handed over in bands of rows, as a texture upload takes them.
#include "platform/assets/Atlas.h"

#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rr::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The buffer starts at zlib's worst-case size; compress then writes the real length into size, and
// the resize drops the unused tail so the stream ends where its data does.
Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

// A page of noise, so every byte of every band matters.
Atlas Page(std::uint16_t width, std::uint16_t height, Bytes& pixels) {
    // The seed comes from the dimensions, so a page of a given size has the same noise on every
    // run: 37 by 53 seeds with 4900.
    std::mt19937 random(width * 131u + height);
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::uint8_t& byte : pixels) {
        byte = static_cast<std::uint8_t>(random());
    }
    Atlas atlas;
    atlas.width = width;
    atlas.height = height;
    atlas.name = "atlas0";
    // Only the compressed form goes into the atlas; the plain bytes go back through the parameter
    // as the expected result.
    atlas.packed = Deflate(pixels);
    return atlas;
}

// Joins the bands back into one page and notes how they came; nextRow ends as the number of rows
// delivered when the order was right.
struct Collected {
    Bytes pixels;
    int nextRow = 0;
    bool inOrder = true;
    int largestBand = 0;
};

Atlas::BandTaker Collect(Collected& into, std::size_t rowBytes) {
    // The returned function writes through a reference, so the Collected object must live until
    // the last band has been taken.
    return [&into, rowBytes](int firstRow, int rows, const std::uint8_t* pixels) {
        into.inOrder = into.inOrder && firstRow == into.nextRow && rows > 0;
        into.nextRow = firstRow + rows;
        into.largestBand = std::max(into.largestBand, rows);
        into.pixels.insert(into.pixels.end(), pixels, pixels + rowBytes * static_cast<std::size_t>(rows));
    };
}

TEST(AtlasTest, BandsGiveThePageRowByRowAndNeverMoreThanABandAtOnce) {
    struct Case {
        std::uint16_t width, height;
        int bandRows;
        int wantLargest;
    };
    // The height limits a band of 1000 to 53 rows, and a request for 0 rows counts as 1. With 8
    // rows, 53 splits into six full bands and one of 5, so the largest is 8.
    const Case cases[] = {
        {37, 53, 1, 1}, {37, 53, 8, 8}, {37, 53, 53, 53}, {37, 53, 1000, 53}, {37, 53, 0, 1}, {300, 7, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " by " +
                     std::to_string(c.bandRows));
        const std::size_t rowBytes = static_cast<std::size_t>(c.width) * 4;
        Bytes want;
        Atlas packed = Page(c.width, c.height, want);
        // The same page in unpacked form: bands must come out alike whether the atlas holds a
        // stream or plain pixels.
        Atlas held = packed;
        held.packed.clear();
        held.rgba = want;
        for (const Atlas* atlas : {&packed, &held}) {
            Collected got;
            Bytes scratch;
            std::string error;
            ASSERT_TRUE(atlas->ForEachBand(c.bandRows, scratch, Collect(got, rowBytes), error)) << error;
            EXPECT_TRUE(got.inOrder);
            EXPECT_EQ(got.nextRow, c.height);
            EXPECT_EQ(got.largestBand, c.wantLargest);
            EXPECT_EQ(got.pixels, want);
            EXPECT_LE(scratch.size(), rowBytes * static_cast<std::size_t>(c.wantLargest))
                << "only a band is ever inflated at once";
        }
    }
}

TEST(AtlasTest, ADamagedStreamIsRefusedWithItsNameBeforeItsLastBand) {
    Bytes pixels;
    const Atlas sound = Page(64, 64, pixels);
    Bytes longer = pixels;
    // One row of 64 pixels is 256 bytes, so these two streams are intact zlib data that disagree
    // with the page's height by one row.
    longer.resize(pixels.size() + 64 * 4, 7);
    Bytes shorter(pixels.begin(), pixels.end() - 64 * 4);
    struct Case {
        const char* what;
        Bytes packed;
    };
    Bytes flipped = sound.packed;
    // Exclusive or with a nonzero value is certain to change the byte, whatever it was.
    flipped[flipped.size() / 2] ^= 0x5A;
    // A zlib stream ends with a four-byte checksum. Dropping two bytes leaves the pixel data whole
    // but the check incomplete, and that must be refused as well.
    const Case cases[] = {
        {"cut short", Bytes(sound.packed.begin(), sound.packed.begin() + sound.packed.size() / 2)},
        {"cut before its check", Bytes(sound.packed.begin(), sound.packed.end() - 2)},
        {"a row too many", Deflate(longer)},
        {"a row too few", Deflate(shorter)},
        {"a byte changed", flipped},
        {"no stream", {}},
        {"not a stream", Bytes(100, 0xEE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from the intact page keeps its size and name right, so the stream is the one
        // thing that can cause the refusal.
        Atlas atlas = sound;
        atlas.packed = c.packed;
        Collected got;
        Bytes scratch;
        std::string error;
        // Bands of 16 split the 64 rows into four, so at most 48 rows may have been delivered when
        // the error is found.
        EXPECT_FALSE(atlas.ForEachBand(16, scratch, Collect(got, 64 * 4), error));
        EXPECT_EQ(error, "atlas \"atlas0\" pixels are damaged");
        // The stream's check comes at its end: earlier bands may have gone, the last never does.
        EXPECT_LT(got.nextRow, 64);
    }
}

TEST(AtlasTest, AnEmptyOrMisSizedPageIsRefused) {
    std::string error;
    Bytes scratch;
    int calls = 0;
    Atlas::BandTaker count = [&calls](int, int, const std::uint8_t*) { ++calls; };
    Atlas empty;
    empty.name = "none";
    EXPECT_FALSE(empty.ForEachBand(4, scratch, count, error));
    EXPECT_EQ(error, "atlas \"none\" has no pixels");
    Atlas wrong;
    wrong.name = "wrong";
    wrong.width = wrong.height = 4;
    // A 4x4 page needs 64 bytes, so 10 cannot be right.
    wrong.rgba.resize(10);
    EXPECT_FALSE(wrong.ForEachBand(4, scratch, count, error));
    EXPECT_EQ(error, "atlas \"wrong\" has a bad size");
    // One counter serves both atlases, so this shows that neither refusal came after a band had
    // been handed out.
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace rr::test
