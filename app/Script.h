#pragma once
// Timed input for scripted runs: one command per line, "AT COMMAND ARGS...", where AT is seconds of
// real time since start ("2.5") or a frame number ("@150"); '#' starts a comment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace rr {

struct ScriptCommand {
    enum class Kind { Tap, Press, Release, Click, Key, Pause, Resume, Quit, Ad, Online, Clock, DumpUi };

    Kind kind = Kind::Tap;
    bool atFrame = false;
    std::int64_t frame = 0;
    double seconds = 0;
    float x = 0;  // normalised, from the left
    float y = 0;  // normalised, from the top
    Key key = Key::Back;
    std::string text;  // click path, ad / online argument
    double clockSeconds = 0;
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script could not be read
};

class Script {
public:
    static ScriptParseResult Parse(std::string_view text);
    static ScriptParseResult Load(const std::string& path);
    // Far beyond any hand-written or generated script; a larger file (or a FIFO, a device) is
    // refused unread rather than read until memory runs out.
    static constexpr std::uintmax_t kMaxBytes = 64u << 20;
    // The file's text; false when it cannot be read or is not a regular file of at most kMaxBytes.
    static bool ReadText(const std::string& path, std::string& text);
};

}  // namespace rr
