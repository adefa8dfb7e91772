// Feeds arbitrary text to the script parser. A script it accepts must hold what the player relies on:
// commands in file order with their line numbers, positions on the screen, known keys; a refusal
// says which line.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Script.h"
#include "fuzz/FuzzCheck.h"

using rr::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = rr::fuzz::Text(data, size);
    rr::ScriptParseResult result = rr::Script::Parse(text);
    if (!result.error.empty()) {
        Require(result.error.rfind("line ", 0) == 0);
        return 0;
    }
    int lastLine = 0;
    for (const rr::ScriptCommand& command : result.commands) {
        Require(command.line > lastLine);
        lastLine = command.line;
        Require(std::isfinite(command.x) && command.x >= 0.0f && command.x <= 1.0f);
        Require(std::isfinite(command.y) && command.y >= 0.0f && command.y <= 1.0f);
        Require(std::isfinite(command.clockSeconds));
        Require(command.atFrame ? command.frame >= 0
                                : std::isfinite(command.seconds) && command.seconds >= 0.0);
    }
    return 0;
}
