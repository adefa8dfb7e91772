#include "game/localization/TextCase.h"

#include <utility>

namespace rr {

namespace {

// Length of the UTF-8 sequence that starts with this byte, or 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
        return 2;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return 3;
    }
    if (lead >= 0xF0 && lead < 0xF5) {
        return 4;
    }
    return 0;
}

// The first code point and its length in bytes; a length of 0 when the text does not start with
// well-formed UTF-8.
std::pair<char32_t, std::size_t> DecodeFirst(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || length > text.size()) {
        return {0, 0};
    }
    if (length == 1) {
        return {lead, 1};
    }
    constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t code = lead & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return {0, 0};
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and code points past Unicode are not characters to change.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF) {
        return {0, 0};
    }
    return {code, length};
}

std::string Encode(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

bool IsOdd(char32_t code) {
    return (code & 1) != 0;
}

}  // namespace

char32_t TextCase::ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c - 0x20;
    }
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {  // Latin-1: à … þ, but not ÷
        return c - 0x20;
    }
    if (c == 0xFF) {  // ÿ
        return 0x178;
    }
    // Latin Extended-A pairs its letters upper then lower, with the pairing shifted by one between
    // ĸ (U+0138) and ŉ (U+0149) and again from Ź (U+0179).
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return IsOdd(c) ? c - 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return IsOdd(c) ? c : c - 1;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) {  // Greek α … ω, final ς has no capital of its own
        return c - 0x20;
    }
    if (c >= 0x430 && c <= 0x44F) {  // Cyrillic а … я
        return c - 0x20;
    }
    if (c >= 0x450 && c <= 0x45F) {  // Cyrillic ѐ … џ
        return c - 0x50;
    }
    return c;
}

std::string TextCase::UpperFirst(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto [first, length] = DecodeFirst(text);
    if (length == 0) {
        return std::string(text);
    }
    return Encode(ToUpper(first)) + std::string(text.substr(length));
}

}  // namespace rr
