/*
 * Serialises integers, floats, raw blocks and short names into one growing vector. The wider
 * writers are built from the narrower ones, low half first, so numbers come out the same whatever
 * the host's byte order, while Raw copies memory as it stands.
 */
#pragma once
// Appends little-endian values to a byte buffer.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace rr {

class ByteWriter {
public:
    std::vector<std::uint8_t> bytes;

    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    // u8 length, then the bytes; the caller keeps names within 255 bytes.
    void Name(std::string_view text) {
        U8(static_cast<std::uint8_t>(text.size()));
        Raw(text.data(), text.size());
    }
    // Overwrites four bytes that were written earlier, so at + 4 must not exceed bytes.size(). The
    // value 0x01020304 is stored as 04 03 02 01.
    void PatchU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
};

}  // namespace rr
