// Feeds arbitrary bytes to the localisation file reader: it never throws, refuses with a log line,
// and what it accepts holds only string keys and values.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "game/localization/LocalizationFile.h"
#include "platform/engine/Log.h"

using rr::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rr::Log log(false);
    int lines = 0;
    log.AddSink([&](rr::LogLevel, std::string_view) { ++lines; });
    std::string text(rr::fuzz::Text(data, size));
    rr::LocalizationData parsed;
    bool ok = rr::LocalizationFile::Parse(text, "fuzz.json", parsed, log);
    Require(ok || lines > 0);
    Require(ok || parsed.items.empty());
    return 0;
}
