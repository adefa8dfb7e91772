#pragma once
// Reads little-endian values from a byte span, never past its end: every read checks the bytes left
// and a failed read leaves the reader failed, so a parser can check once after a group of reads.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace rr {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data(data) {}

    bool ok() const { return good; }
    std::size_t Remaining() const { return good ? data.size() - at : 0; }
    std::size_t Position() const { return at; }

    std::uint8_t U8() {
        if (!Need(1)) {
            return 0;
        }
        return data[at++];
    }
    std::uint16_t U16() {
        std::uint16_t lo = U8();
        std::uint16_t hi = U8();
        return static_cast<std::uint16_t>(lo | (hi << 8));
    }
    std::uint32_t U32() {
        std::uint32_t lo = U16();
        std::uint32_t hi = U16();
        return lo | (hi << 16);
    }
    // A finite float; NaN or infinity fails the reader.
    float F32() {
        std::uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) {
            good = false;
            return 0.0f;
        }
        return v;
    }
    std::span<const std::uint8_t> Bytes(std::size_t size) {
        if (!Need(size)) {
            return {};
        }
        auto out = data.subspan(at, size);
        at += size;
        return out;
    }
    // u8 length and text; fails on control characters or invalid UTF-8.
    std::string Name(bool allowEmpty = false) {
        std::size_t size = U8();
        auto raw = Bytes(size);
        if (!good || (size == 0 && !allowEmpty) || !ValidText(raw)) {
            good = false;
            return {};
        }
        return std::string(reinterpret_cast<const char*>(raw.data()), raw.size());
    }
    void Fail() { good = false; }

    // Printable UTF-8: no control characters, no broken sequences, and none of the byte strings
    // that are not UTF-8 although shaped like it (overlong forms, surrogates, past U+10FFFF).
    static bool ValidText(std::span<const std::uint8_t> text) {
        std::size_t i = 0;
        while (i < text.size()) {
            std::uint8_t c = text[i];
            std::size_t extra = 0;
            std::uint32_t code = 0;
            std::uint32_t least = 0;
            if (c < 0x80) {
                if (c < 0x20 || c == 0x7F) {
                    return false;
                }
                ++i;
                continue;
            }
            if ((c & 0xE0) == 0xC0) {
                extra = 1;
                code = c & 0x1Fu;
                least = 0x80;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
                code = c & 0x0Fu;
                least = 0x800;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
                code = c & 0x07u;
                least = 0x10000;
            } else {
                return false;
            }
            if (text.size() - i <= extra) {
                return false;
            }
            for (std::size_t k = 1; k <= extra; ++k) {
                if ((text[i + k] & 0xC0) != 0x80) {
                    return false;
                }
                code = (code << 6) | (text[i + k] & 0x3Fu);
            }
            if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                return false;
            }
            i += extra + 1;
        }
        return true;
    }

private:
    bool Need(std::size_t n) {
        if (!good || data.size() - at < n) {
            good = false;
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> data;
    std::size_t at = 0;
    bool good = true;
};

}  // namespace rr
