/*
 * Hands out an atlas page's pixels, from the held bytes if there are some and otherwise by
 * inflating the zlib stream. Pixels gives the whole page at once, while ForEachBand keeps one
 * inflate stream running across the bands and reuses the scratch buffer for each. Both report
 * success only for data that makes exactly width * height * 4 bytes.
 */
#include "platform/assets/Atlas.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace rr {

const std::uint8_t* Atlas::Pixels(std::vector<std::uint8_t>& scratch, std::string& error) const {
    // The cast comes first because width * height as int would overflow for a 65535 x 65535 page.
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    if (size == 0) {
        error = "atlas \"" + name + "\" has no pixels";
        return nullptr;
    }
    if (HoldsPixels()) {
        if (rgba.size() != size) {
            error = "atlas \"" + name + "\" has a bad size";
            return nullptr;
        }
        return rgba.data();
    }
    scratch.resize(size);
    // outSize goes in as the room available and comes back as the bytes written; a stream that is
    // too short still returns Z_OK, hence the comparison.
    uLongf outSize = static_cast<uLongf>(size);
    if (packed.empty() ||
        uncompress(scratch.data(), &outSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        outSize != size) {
        error = "atlas \"" + name + "\" pixels are damaged";
        return nullptr;
    }
    return scratch.data();
}

bool Atlas::ForEachBand(int bandRows, std::vector<std::uint8_t>& scratch, const BandTaker& take,
                        std::string& error) const {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (rowBytes == 0 || height == 0) {
        error = "atlas \"" + name + "\" has no pixels";
        return false;
    }
    // A band of 0 rows would never advance the loops below.
    bandRows = std::clamp(bandRows, 1, static_cast<int>(height));
    if (HoldsPixels()) {
        if (rgba.size() != rowBytes * height) {
            error = "atlas \"" + name + "\" has a bad size";
            return false;
        }
        for (int row = 0; row < height; row += bandRows) {
            take(row, std::min(bandRows, height - row),
                 rgba.data() + rowBytes * static_cast<std::size_t>(row));
        }
        return true;
    }
    const std::string damaged = "atlas \"" + name + "\" pixels are damaged";
    if (packed.empty() || packed.size() > std::numeric_limits<uInt>::max()) {
        error = damaged;
        return false;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "atlas \"" + name + "\": cannot start inflating";
        return false;
    }
    scratch.resize(rowBytes * static_cast<std::size_t>(bandRows));
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    bool sound = true;
    for (int row = 0; row < height && sound; row += bandRows) {
        const int rows = std::min(bandRows, height - row);
        stream.next_out = scratch.data();
        stream.avail_out = static_cast<uInt>(rowBytes * static_cast<std::size_t>(rows));
        // inflate may stop before the band is full, so it is called again; exhausted input or
        // damage changes the status and ends the loop.
        while (stream.avail_out > 0 && status == Z_OK) {
            status = inflate(&stream, Z_NO_FLUSH);
        }
        // A band is whole only when the stream gave all of it; the last must also end the stream
        // (its end mark and check may still be unread when the output has just filled up).
        const bool last = row + rows >= height;
        if (last && stream.avail_out == 0 && status == Z_OK) {
            status = inflate(&stream, Z_NO_FLUSH);
        }
        // A stream that ends exactly at an earlier band's edge fails here too, as the rows after
        // it would have no data.
        sound = stream.avail_out == 0 && (last ? status == Z_STREAM_END : status == Z_OK);
        if (sound) {
            take(row, rows, scratch.data());
        }
    }
    inflateEnd(&stream);
    if (!sound) {
        error = damaged;
    }
    return sound;
}

}  // namespace rr
