#include "tests/support/BuiltData.h"

namespace rr::test {

namespace fs = std::filesystem;

fs::path BuiltDataFolder() {
    // Beside the binary's folder: build/<preset>/bin/../data.
    return fs::path(RR_BINARY).parent_path().parent_path() / "data";
}

void CopyBuiltData(const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(BuiltDataFolder())) {
        const fs::path target = to / entry.path().filename();
        if (entry.path().filename() == "Audio") {
            fs::create_directory_symlink(entry.path(), target);
        } else {
            fs::copy(entry.path(), target, fs::copy_options::recursive);
        }
    }
}

fs::path BinaryWithOwnData(const fs::path& folder) {
    const fs::path binary = folder / "bin" / fs::path(RR_BINARY).filename();
    fs::create_directories(binary.parent_path());
    // A hard link: the binary finds its data through the path it was started by.
    std::error_code error;
    fs::create_hard_link(RR_BINARY, binary, error);
    if (error) {
        fs::copy_file(RR_BINARY, binary);
    }
    CopyBuiltData(folder / "data");
    return binary;
}

}  // namespace rr::test
