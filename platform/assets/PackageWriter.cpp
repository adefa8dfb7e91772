/*
 * Encodes atlases, sprite frames and clips into the layout that PackageReader decodes, and puts
 * the result on disk. Build makes one record per object, atlases first, then sprites, then clips,
 * because a sprite stores its atlas's ordinal and a clip stores those of its sprites. With all
 * bodies encoded, it joins header, index and bodies and fills in the offsets. Write sends the
 * finished bytes through a temporary file.
 */
#include "platform/assets/PackageWriter.h"

#include <fstream>
#include <map>

#include <zlib.h>

#include "platform/assets/ByteWriter.h"
#include "platform/assets/PackageFormat.h"

namespace rr {

namespace {

// One future index entry with its encoded body, held until the size of the whole index is known.
struct Record {
    PackageFormat::Kind kind;
    std::string name;
    std::vector<std::uint8_t> body;
};

// Compresses from the unpacked rgba pixels, which must be exactly width x height x 4 bytes; out is
// set only on success.
bool EncodeAtlas(const Atlas& atlas, std::vector<std::uint8_t>& out, std::string& error) {
    std::size_t raw = static_cast<std::size_t>(atlas.width) * atlas.height * 4;
    if (atlas.rgba.size() != raw || atlas.width == 0 || atlas.height == 0 ||
        atlas.width > PackageFormat::kMaxAtlasSide || atlas.height > PackageFormat::kMaxAtlasSide) {
        error = "atlas size does not match its pixels";
        return false;
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw));
    std::vector<std::uint8_t> packed(packedSize);
    // packedSize goes in as the worst-case capacity and comes back as the real length of the
    // stream. The vector keeps its larger size, so packedSize, not packed.size(), says how much to
    // write.
    if (compress2(packed.data(), &packedSize, atlas.rgba.data(), static_cast<uLong>(raw), 9) != Z_OK) {
        error = "atlas compression failed";
        return false;
    }
    ByteWriter w;
    w.U16(atlas.width);
    w.U16(atlas.height);
    w.U32(static_cast<std::uint32_t>(raw));
    w.Raw(packed.data(), packedSize);
    out = std::move(w.bytes);
    return true;
}

}  // namespace

std::vector<std::uint8_t> PackageWriter::Build(std::string& error) const {
    std::vector<Record> records;
    std::map<const Atlas*, std::uint16_t> atlasIndex;
    for (std::size_t i = 0; i < atlases.size(); ++i) {
        Record r{PackageFormat::Kind::Atlas, "atlas" + std::to_string(i), {}};
        if (!EncodeAtlas(*atlases[i], r.body, error)) {
            return {};
        }
        // Atlases are keyed by address, so a sprite must point to the very object that was added;
        // an equal copy is not found.
        atlasIndex[atlases[i].get()] = static_cast<std::uint16_t>(i);
        records.push_back(std::move(r));
    }
    std::map<const SpriteFrame*, std::uint16_t> spriteIndex;
    std::map<std::string, std::uint16_t> spriteByName;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteFrame& s = *sprites[i];
        auto atlas = atlasIndex.find(s.atlas.get());
        if (atlas == atlasIndex.end() || s.name.empty() || s.name.size() > 255) {
            error = "sprite \"" + s.name + "\" has no atlas in the package or a bad name";
            return {};
        }
        ByteWriter w;
        w.U16(atlas->second);
        w.U16(s.x);
        w.U16(s.y);
        w.U16(s.width);
        w.U16(s.height);
        w.F32(s.pivot.x);
        w.F32(s.pivot.y);
        w.F32(s.pixelsPerUnit);
        spriteIndex[sprites[i].get()] = static_cast<std::uint16_t>(i);
        spriteByName[s.name] = static_cast<std::uint16_t>(i);
        records.push_back({PackageFormat::Kind::Sprite, s.name, std::move(w.bytes)});
    }
    for (const AnimationClipRef& clip : clips) {
        ByteWriter w;
        w.F32(clip->length);
        w.U8(clip->loop ? 1 : 0);
        w.U16(static_cast<std::uint16_t>(clip->sprites.size()));
        for (const SpriteFrameRef& frame : clip->sprites) {
            // The frame object itself is looked up first; the name is the fallback for a clip that
            // holds another object for the same sprite. A null frame matches neither way and ends
            // in the error below.
            auto byRef = spriteIndex.find(frame.get());
            auto byName = frame ? spriteByName.find(frame->name) : spriteByName.end();
            if (byRef == spriteIndex.end() && byName == spriteByName.end()) {
                error = "clip \"" + clip->name + "\" uses a sprite that is not in the package";
                return {};
            }
            w.U16(byRef != spriteIndex.end() ? byRef->second : byName->second);
        }
        w.U16(static_cast<std::uint16_t>(clip->tracks.size()));
        for (const AnimationTrack& track : clip->tracks) {
            w.Name(track.path);
            w.U8(static_cast<std::uint8_t>(track.property));
            w.U32(static_cast<std::uint32_t>(track.keys.size()));
            for (const Keyframe& key : track.keys) {
                w.F32(key.time);
                w.F32(key.value);
            }
        }
        w.U16(static_cast<std::uint16_t>(clip->events.size()));
        for (const AnimationEvent& event : clip->events) {
            w.F32(event.time);
            w.Name(event.functionName);
        }
        records.push_back({PackageFormat::Kind::Clip, clip->name, std::move(w.bytes)});
    }

    ByteWriter index;
    for (const Record& r : records) {
        if (r.name.empty() || r.name.size() > 255) {
            error = "entry name \"" + r.name + "\" is empty or longer than 255 bytes";
            return {};
        }
        index.U8(static_cast<std::uint8_t>(r.kind));
        index.Name(r.name);
        // Bodies start after the index, so their offsets depend on its full length, which is not
        // known until the last entry is written.
        index.U32(0);  // offset, patched below
        index.U32(static_cast<std::uint32_t>(r.body.size()));
    }
    ByteWriter file;
    file.Raw(PackageFormat::kMagic, 4);
    file.U16(PackageFormat::kVersion);
    file.U16(0);
    file.U32(static_cast<std::uint32_t>(records.size()));
    file.U32(static_cast<std::uint32_t>(index.bytes.size()));
    std::size_t indexAt = file.bytes.size();
    file.Raw(index.bytes.data(), index.bytes.size());
    std::size_t cursor = indexAt;
    for (const Record& r : records) {
        // The cursor walks the index in step with the bodies: past kind, length byte and name to
        // the offset field, then over offset and size. With a single entry named "idle", the index
        // starts at 16, the offset field is at 22 and the cursor ends at 30, which is also the
        // file size at that moment and so the offset stored.
        cursor += 1 + 1 + r.name.size();
        file.PatchU32(cursor, static_cast<std::uint32_t>(file.bytes.size()));
        cursor += 8;
        file.Raw(r.body.data(), r.body.size());
    }
    if (file.bytes.size() > PackageFormat::kMaxFileSize) {
        error = "package larger than the format allows";
        return {};
    }
    return std::move(file.bytes);
}

bool PackageWriter::Write(const std::filesystem::path& path, std::string& error) const {
    std::vector<std::uint8_t> bytes = Build(error);
    // An empty result can only mean failure, since even a package without records has its 16-byte
    // header.
    if (bytes.empty()) {
        return false;
    }
    // The temporary file sits beside the target, so an existing package keeps its contents until
    // the rename replaces it with the new one.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot move " + temp.string() + " into place: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace rr
