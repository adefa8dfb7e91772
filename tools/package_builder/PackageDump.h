#pragma once
// Prints what a package holds (index entries, sprites, clips with their tracks and events) as text,
// for debugging packages and for tests that check what the builder wrote.

#include <filesystem>
#include <ostream>
#include <string>

namespace rr {

class PackageDump {
public:
    static bool Print(const std::filesystem::path& file, std::ostream& out, std::string& error);
};

}  // namespace rr
