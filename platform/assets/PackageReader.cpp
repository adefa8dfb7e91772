/*
 * Turns the bytes of a package into shared atlases, sprite frames and animation clips. Open has to
 * succeed first: it takes over the bytes and fills the entry list and the per-kind ordinal tables
 * that the other methods search. Decoding then runs on demand from clip to sprite to atlas, and
 * two caches make a frame used by several clips one shared object. Failures come back as false or
 * null, with the reason in the error string.
 */
#include "platform/assets/PackageReader.h"

#include <cstring>
#include <set>

#include <zlib.h>

#include "platform/assets/ByteReader.h"

namespace rr {

namespace {

// Gives a view into the package bytes, not a copy, so it holds only while data is unchanged.
// subspan does not check its range; the bounds test in Open is what makes each entry's offset and
// size valid here.
std::span<const std::uint8_t> Body(const std::vector<std::uint8_t>& data, const PackageReader::Entry& e) {
    return std::span<const std::uint8_t>(data).subspan(e.offset, e.size);
}

}  // namespace

// Drops everything from a previously opened package first, because ordinals and cached objects
// mean nothing in another file. Only a true result makes the entries usable: they are stored one
// by one while the index is still being checked.
bool PackageReader::Open(std::vector<std::uint8_t> bytes, std::string& error) {
    data = std::move(bytes);
    entries.clear();
    atlasEntries.clear();
    spriteEntries.clear();
    atlasCache.clear();
    spriteCache.clear();
    if (data.size() > PackageFormat::kMaxFileSize) {
        error = "file larger than any package";
        return false;
    }
    ByteReader in(data);
    auto magic = in.Bytes(4);
    if (!in.ok() || std::memcmp(magic.data(), PackageFormat::kMagic, 4) != 0) {
        error = "not an asset package (bad magic)";
        return false;
    }
    std::uint16_t version = in.U16();
    in.U16();
    std::uint32_t count = in.U32();
    std::uint32_t indexSize = in.U32();
    if (!in.ok()) {
        error = "truncated header";
        return false;
    }
    if (version != PackageFormat::kVersion) {
        error = "unsupported package version " + std::to_string(version);
        return false;
    }
    // This caps the count before the loop starts, but more loosely than the real minimum: an index
    // of 110 bytes has room for 10 entries, yet 11 pass here. The ok() test in the loop stops such
    // a count when the index runs out.
    if (indexSize > in.Remaining() || count > indexSize / 10) {  // an index entry takes at least 11 bytes
        error = "index larger than the file";
        return false;
    }
    ByteReader index(in.Bytes(indexSize));
    std::set<std::pair<std::uint8_t, std::string>> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry e;
        std::uint8_t kind = index.U8();
        e.name = index.Name();
        e.offset = index.U32();
        e.size = index.U32();
        if (!index.ok()) {
            error = "index entry " + std::to_string(i) + " is damaged";
            return false;
        }
        if (kind < 1 || kind > 3) {
            error = "index entry \"" + e.name + "\" has unknown kind " + std::to_string(kind);
            return false;
        }
        e.kind = static_cast<PackageFormat::Kind>(kind);
        // The offset is tested before the size, so the subtraction cannot go below zero, and no
        // 32-bit sum of offset and size can wrap. In a file of 1000 bytes, an entry at offset 900
        // may have a size of up to 100.
        if (e.offset < PackageFormat::kHeaderSize + indexSize || e.offset > data.size() ||
            e.size > data.size() - e.offset) {
            error = "entry \"" + e.name + "\" points outside the file";
            return false;
        }
        if (!seen.insert({kind, e.name}).second) {
            error = "entry \"" + e.name + "\" appears twice";
            return false;
        }
        // An ordinal counts entries of one kind in index order. For an index of atlas, sprite,
        // clip, sprite, spriteEntries becomes {1, 3}, so sprite ordinal 1 is entry 3. The position
        // is taken before the push_back below, while entries.size() is still this entry's index.
        if (e.kind == PackageFormat::Kind::Atlas) {
            atlasEntries.push_back(entries.size());
        } else if (e.kind == PackageFormat::Kind::Sprite) {
            spriteEntries.push_back(entries.size());
        }
        entries.push_back(std::move(e));
    }
    if (index.Remaining() != 0) {
        error = "index size does not match its entries";
        return false;
    }
    return true;
}

std::shared_ptr<const Atlas> PackageReader::AtlasAt(std::size_t ordinal, std::string& error) {
    if (ordinal >= atlasEntries.size()) {
        error = "sprite refers to atlas " + std::to_string(ordinal) + ", which does not exist";
        return nullptr;
    }
    // An atlas enters the cache only after passing the checks below, so a hit needs no further
    // test and a bad atlas reports its error again on each request.
    if (auto cached = atlasCache.find(ordinal); cached != atlasCache.end()) {
        return cached->second;
    }
    const Entry& e = entries[atlasEntries[ordinal]];
    ByteReader in(Body(data, e));
    auto atlas = std::make_shared<Atlas>();
    atlas->width = in.U16();
    atlas->height = in.U16();
    std::uint32_t rawSize = in.U32();
    // The side limits come before the product, which keeps it within 32 bits: 4096 x 4096 x 4 is
    // 67108864.
    if (!in.ok() || atlas->width == 0 || atlas->height == 0 || atlas->width > PackageFormat::kMaxAtlasSide ||
        atlas->height > PackageFormat::kMaxAtlasSide ||
        rawSize != static_cast<std::uint32_t>(atlas->width) * atlas->height * 4) {
        error = "atlas \"" + e.name + "\" has a bad size";
        return nullptr;
    }
    // The pixels stay packed until drawn (see Atlas::Pixels, which checks the whole stream); a
    // stream that does not even start as zlib data (method 8, deflate; a header check) is refused now.
    auto packed = in.Bytes(in.Remaining());
    // The low four bits of the first byte hold the method, and the two bytes read as a big-endian
    // number must divide by 31. The bytes 78 9C pass: 0x78 ends in 8, and 0x789C is 30876, or 31 x
    // 996.
    if (packed.size() < 2 || (packed[0] & 0x0F) != 8 || ((packed[0] << 8) | packed[1]) % 31 != 0) {
        error = "atlas \"" + e.name + "\" pixels are damaged";
        return nullptr;
    }
    atlas->packed.assign(packed.begin(), packed.end());
    atlas->name = e.name;
    atlasCache[ordinal] = atlas;
    return atlas;
}

SpriteFrameRef PackageReader::Sprite(std::size_t ordinal, std::string& error) {
    if (ordinal >= spriteEntries.size()) {
        error = "clip refers to sprite " + std::to_string(ordinal) + ", which does not exist";
        return nullptr;
    }
    if (auto cached = spriteCache.find(ordinal); cached != spriteCache.end()) {
        return cached->second;
    }
    const Entry& e = entries[spriteEntries[ordinal]];
    ByteReader in(Body(data, e));
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = e.name;
    std::uint16_t atlasOrdinal = in.U16();
    frame->x = in.U16();
    frame->y = in.U16();
    frame->width = in.U16();
    frame->height = in.U16();
    frame->pivot.x = in.F32();
    frame->pivot.y = in.F32();
    frame->pixelsPerUnit = in.F32();
    // A sprite record has a fixed size of 22 bytes, five u16 and three f32, so leftover bytes
    // count as damage too. WorldSize divides by pixelsPerUnit, which is why zero is refused.
    if (!in.ok() || in.Remaining() != 0 || frame->pixelsPerUnit <= 0.0f) {
        error = "sprite \"" + e.name + "\" is damaged";
        return nullptr;
    }
    frame->atlas = AtlasAt(atlasOrdinal, error);
    if (!frame->atlas) {
        return nullptr;
    }
    // The u16 operands are promoted to int before the addition, so x = 65535 with width = 1 gives
    // 65536 and fails instead of wrapping to 0.
    if (frame->width == 0 || frame->height == 0 || frame->x + frame->width > frame->atlas->width ||
        frame->y + frame->height > frame->atlas->height) {
        error = "sprite \"" + e.name + "\" lies outside its atlas";
        return nullptr;
    }
    spriteCache[ordinal] = frame;
    return frame;
}

// Assigns out only after the whole record has been checked, so a failure leaves the caller's value
// alone. Bad tracks and events mark the reader as failed, and the test at the end turns that into
// one error.
bool PackageReader::ReadClipAt(const Entry& e, AnimationClipRef& out, std::string& error) {
    ByteReader in(Body(data, e));
    auto clip = std::make_shared<AnimationClip>();
    clip->name = e.name;
    clip->length = in.F32();
    clip->loop = in.U8() != 0;
    std::uint16_t spriteCount = in.U16();
    if (!in.ok() || clip->length < 0.0f || spriteCount > in.Remaining() / 2) {
        error = "clip \"" + e.name + "\" is damaged";
        return false;
    }
    for (std::uint16_t i = 0; i < spriteCount; ++i) {
        SpriteFrameRef frame = Sprite(in.U16(), error);
        if (!frame) {
            error = "clip \"" + e.name + "\": " + error;
            return false;
        }
        clip->sprites.push_back(std::move(frame));
    }
    std::uint16_t trackCount = in.U16();
    for (std::uint16_t t = 0; t < trackCount && in.ok(); ++t) {
        AnimationTrack track;
        track.path = in.Name(true);
        std::uint8_t property = in.U8();
        std::uint32_t keyCount = in.U32();
        // Each key takes 8 bytes, so the count is compared with the bytes left before reserve, and
        // a damaged count cannot ask for a huge allocation.
        if (!in.ok() || property >= kAnimatedPropertyCount || keyCount > in.Remaining() / 8) {
            in.Fail();
            break;
        }
        track.property = static_cast<AnimatedProperty>(property);
        track.keys.reserve(keyCount);
        for (std::uint32_t k = 0; k < keyCount; ++k) {
            // Braces evaluate their items from left to right, which guarantees that time is read
            // before value; function call arguments would not.
            Keyframe key{in.F32(), in.F32()};
            // Keys must be in time order, though two keys may share the same time.
            if (!track.keys.empty() && key.time < track.keys.back().time) {
                in.Fail();
            }
            track.keys.push_back(key);
        }
        if (track.property == AnimatedProperty::SpriteFrame) {
            for (const Keyframe& key : track.keys) {
                // For this property the value is an index into the clip's own sprites. With three
                // sprites, values from 0 up to but not including 3 pass; with none, a key of 0
                // fails.
                if (key.value < 0.0f || key.value >= static_cast<float>(clip->sprites.size())) {
                    in.Fail();
                }
            }
        }
        clip->tracks.push_back(std::move(track));
    }
    std::uint16_t eventCount = in.U16();
    for (std::uint16_t i = 0; i < eventCount && in.ok(); ++i) {
        AnimationEvent event;
        event.time = in.F32();
        event.functionName = in.Name();
        if (!clip->events.empty() && event.time < clip->events.back().time) {
            in.Fail();
        }
        clip->events.push_back(std::move(event));
    }
    if (!in.ok() || in.Remaining() != 0) {
        error = "clip \"" + e.name + "\" is damaged";
        return false;
    }
    out = std::move(clip);
    return true;
}

// Gives all clips or none: one damaged clip empties the list again.
bool PackageReader::ReadAllClips(std::vector<AnimationClipRef>& out, std::string& error) {
    out.clear();
    for (const Entry& e : entries) {
        if (e.kind != PackageFormat::Kind::Clip) {
            continue;
        }
        AnimationClipRef clip;
        if (!ReadClipAt(e, clip, error)) {
            out.clear();
            return false;
        }
        out.push_back(std::move(clip));
    }
    return true;
}

bool PackageReader::ReadClip(std::string_view name, AnimationClipRef& out, std::string& error) {
    for (const Entry& e : entries) {
        // The kind is tested as well because a sprite may carry the same name as a clip; within
        // one kind Open has refused duplicates, so the first match is the only one.
        if (e.kind == PackageFormat::Kind::Clip && e.name == name) {
            return ReadClipAt(e, out, error);
        }
    }
    error = "no clip named \"" + std::string(name) + "\"";
    return false;
}

bool PackageReader::ReadAllSprites(std::vector<SpriteFrameRef>& out, std::string& error) {
    out.clear();
    // Frames are added in ordinal order, so out[i] is the sprite that clip records call i.
    for (std::size_t i = 0; i < spriteEntries.size(); ++i) {
        SpriteFrameRef frame = Sprite(i, error);
        if (!frame) {
            out.clear();
            return false;
        }
        out.push_back(std::move(frame));
    }
    return true;
}

}  // namespace rr
