#pragma once
// Reads the text of one localisation file: a JSON object whose "items" array holds {"key", "value"}
// string pairs. Anything else is refused or skipped with a log line, never thrown.

#include <string>
#include <string_view>

#include "game/localization/LocalizationData.h"

namespace rr {

class Log;

class LocalizationFile {
public:
    // False (after logging why) when the text is not a localisation file; bad entries are skipped.
    static bool Parse(const std::string& text, std::string_view fileName, LocalizationData& data, Log& log);
};

}  // namespace rr
