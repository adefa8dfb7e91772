#pragma once
// `--print-prefs`: the stored preferences as one JSON object on standard output. It only reads: no
// engine boots, no lock is taken, no folder or file is made, nothing is moved aside and no log is
// written, so it can look at the folder of a game that is playing.

#include <filesystem>
#include <iosfwd>

namespace rr {

class PreferencesPrinter {
public:
    // `folder` empty: the default data folder. The exit code: 0 when printed (`{}` without a store),
    // 1 when the store cannot be read (the reason on `errors`).
    static int Print(const std::filesystem::path& folder, std::ostream& out, std::ostream& errors);
};

}  // namespace rr
