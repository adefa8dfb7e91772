#pragma once
// The asset package file, little-endian throughout:
//
//   header   "RRPK", u16 version, u16 reserved (0), u32 entryCount, u32 indexSize
//   index    entryCount x { u8 kind, u8 nameLength, name, u32 offset, u32 size }
//   records  at their offsets (from the start of the file), one per index entry:
//     atlas  u16 width, u16 height, u32 rawSize (= w*h*4), zlib-compressed RGBA rows
//     sprite u16 atlas (ordinal among atlas entries), u16 x, y, w, h, f32 pivotX, pivotY, pixelsPerUnit
//     clip   f32 length, u8 loop, u16 spriteCount, spriteCount x u16 (ordinal among sprite entries),
//            u16 trackCount x { u8 pathLength, path, u8 property, u32 keyCount, keyCount x (f32 t, f32 v) },
//            u16 eventCount x { f32 time, u8 nameLength, name }
//
// Names are 1 to 255 bytes of printable UTF-8 (paths may be empty); entry names are unique per kind.

#include <cstdint>

namespace rr {

struct PackageFormat {
    static constexpr char kMagic[4] = {'R', 'R', 'P', 'K'};
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::uint32_t kHeaderSize = 16;
    static constexpr std::uint32_t kMaxFileSize = 256u * 1024u * 1024u;
    static constexpr std::uint16_t kMaxAtlasSide = 4096;

    enum class Kind : std::uint8_t { Atlas = 1, Sprite = 2, Clip = 3 };
};

}  // namespace rr
