#pragma once

#include <string>

namespace rr {

// One asset package entry: its file name (also its key) and a path the loader does not read.
struct PackageInfo {
    std::string name;
    std::string path;
};

}  // namespace rr
