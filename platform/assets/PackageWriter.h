#pragma once
// Builds an asset package file from atlases, sprite frames and clips (the build-time side).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/assets/SpriteFrame.h"

namespace rr {

class PackageWriter {
public:
    // Atlases and sprites are written in the order given; a clip's sprites must be among them (by
    // identity of the frame object or, failing that, by name).
    void AddAtlas(std::shared_ptr<const Atlas> atlas) { atlases.push_back(std::move(atlas)); }
    void AddSprite(SpriteFrameRef sprite) { sprites.push_back(std::move(sprite)); }
    void AddClip(AnimationClipRef clip) { clips.push_back(std::move(clip)); }

    // The whole file; empty with `error` set when something cannot be encoded.
    std::vector<std::uint8_t> Build(std::string& error) const;
    bool Write(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<std::shared_ptr<const Atlas>> atlases;
    std::vector<SpriteFrameRef> sprites;
    std::vector<AnimationClipRef> clips;
};

}  // namespace rr
