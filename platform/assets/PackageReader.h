#pragma once
// Reads an asset package from its bytes. Opening checks the header and the whole index (every
// offset and size inside the file); records are decoded when asked for, each checked before it is
// trusted. A damaged package is a clean failure with a reason, never a crash or a read out of bounds.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/assets/PackageFormat.h"
#include "platform/assets/SpriteFrame.h"

namespace rr {

class PackageReader {
public:
    struct Entry {
        PackageFormat::Kind kind;
        std::string name;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };

    bool Open(std::vector<std::uint8_t> bytes, std::string& error);
    const std::vector<Entry>& Entries() const { return entries; }

    // Every clip in index order.
    bool ReadAllClips(std::vector<AnimationClipRef>& out, std::string& error);
    // One clip by name; false when there is no clip of that name.
    bool ReadClip(std::string_view name, AnimationClipRef& out, std::string& error);
    bool ReadAllSprites(std::vector<SpriteFrameRef>& out, std::string& error);

private:
    bool ReadClipAt(const Entry& entry, AnimationClipRef& out, std::string& error);
    SpriteFrameRef Sprite(std::size_t ordinal, std::string& error);
    std::shared_ptr<const Atlas> AtlasAt(std::size_t ordinal, std::string& error);

    std::vector<std::uint8_t> data;
    std::vector<Entry> entries;
    std::vector<std::size_t> atlasEntries;   // index positions of atlas entries, by ordinal
    std::vector<std::size_t> spriteEntries;  // same for sprites
    std::map<std::size_t, std::shared_ptr<const Atlas>> atlasCache;
    std::map<std::size_t, SpriteFrameRef> spriteCache;
};

}  // namespace rr
