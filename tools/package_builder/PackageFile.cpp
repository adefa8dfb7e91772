/*
 * Loads a whole package file into memory and hands the bytes to PackageReader, then decodes its
 * sprites and clips when asked to. ReadAll relies on Open for the first half and passes its errors
 * on unchanged, as they already carry the path.
 */
#include "tools/package_builder/PackageFile.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace rr {

bool PackageFile::Open(const std::filesystem::path& file, PackageReader& reader, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open";
        return false;
    }
    // The extra parentheses around the first iterator make this a variable; without them the line
    // would declare a function.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = file.string() + ": cannot read";
        return false;
    }
    if (!reader.Open(std::move(bytes), error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool PackageFile::ReadAll(const std::filesystem::path& file, PackageReader& reader,
                          std::vector<SpriteFrameRef>& sprites, std::vector<AnimationClipRef>& clips,
                          std::string& error) {
    if (!Open(file, reader, error)) {
        return false;
    }
    // Clips are read only once the sprites have succeeded, so the error reported is that of the
    // first failure.
    if (!reader.ReadAllSprites(sprites, error) || !reader.ReadAllClips(clips, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace rr
