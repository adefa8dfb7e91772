#pragma once
// A package read whole as the splash reads it: opened in slices, every clip and picture listed, then
// released. Pixels stay compressed until a renderer draws them.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetPackage.h"

namespace rr::bench {

struct LoadedPackage {
    std::vector<AnimationClipRef> clips;
    std::vector<SpriteFrameRef> sprites;
};

inline bool ReadPackage(const std::filesystem::path& file, LoadedPackage& out, std::string& error) {
    auto open = PackageOpenRequest::Start(file, nullptr);
    while (!open->Poll()) {
    }
    if (!open->package()) {
        error = open->error();
        return false;
    }
    auto read = AssetPackage::LoadAllClipsAsync(open->package());
    while (!read->Poll()) {
    }
    if (!read->listed()) {
        error = read->error();
        return false;
    }
    out.clips = read->clips();
    out.sprites = read->sprites();
    open->package()->Release();
    return true;
}

}  // namespace rr::bench
