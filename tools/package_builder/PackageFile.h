#pragma once
// Opens a package file from disk with PackageReader, for the commands that inspect built packages.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/PackageReader.h"

namespace rr {

class PackageFile {
public:
    // Errors start with the file's path.
    static bool Open(const std::filesystem::path& file, PackageReader& reader, std::string& error);
    // Opens the file and reads every sprite and clip it holds.
    static bool ReadAll(const std::filesystem::path& file, PackageReader& reader,
                        std::vector<SpriteFrameRef>& sprites, std::vector<AnimationClipRef>& clips,
                        std::string& error);
};

}  // namespace rr
