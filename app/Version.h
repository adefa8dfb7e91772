#pragma once
// The game's version, as the build gives it (the project's version in CMakeLists.txt).

namespace rr {

const char* GameVersion();

}  // namespace rr
