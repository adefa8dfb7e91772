#pragma once
// The read-only data folder the build made (packages, language files, sounds), found where the
// game's binary finds it, and copies of it for tests that damage a file.

#include <filesystem>

namespace rr::test {

std::filesystem::path BuiltDataFolder();

// Copies the built data folder to `to`; the sounds are linked, not copied, as no test damages them.
void CopyBuiltData(const std::filesystem::path& to);

// The game's binary linked into `folder`/bin with a copy of the data beside it in `folder`/data, so
// it runs on that copy. Returns the binary's path.
std::filesystem::path BinaryWithOwnData(const std::filesystem::path& folder);

}  // namespace rr::test
