#pragma once
// Turns a package definition into a package file: draws every sprite's SVG at the definition's pixel
// density, packs the drawings into atlases, resolves the clips' sprites and writes the package.

#include <filesystem>
#include <string>

namespace rr {

class PackageBuilder {
public:
    static constexpr int kPadding = 2;  // transparent gap so filtering never picks up a neighbour

    static bool Build(const std::filesystem::path& definition, const std::filesystem::path& contentRoot,
                      const std::filesystem::path& output, std::string& error);
};

}  // namespace rr
