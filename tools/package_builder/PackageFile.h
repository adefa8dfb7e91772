#pragma once
// Opens a package file from disk with PackageReader, for the commands that inspect built packages.

#include <filesystem>
#include <string>

#include "platform/assets/PackageReader.h"

namespace rr {

class PackageFile {
public:
    // Errors start with the file's path.
    static bool Open(const std::filesystem::path& file, PackageReader& reader, std::string& error);
};

}  // namespace rr
