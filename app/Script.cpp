/*
 * Turns script text into a list of timed commands, or into one error. Load gets the file's text
 * through ReadText and hands it to Parse, which cuts comments, splits each line on whitespace,
 * reads the time word and lets ParseCommand check the name and arguments. ParseCommand answers
 * with an error text, empty on success; Parse puts the line number in front and stops at the first
 * bad line.
 */
#include "app/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/storage/FileAccess.h"

namespace rr {

namespace {

// Accepts the text only when strtod used all of it, so "2.5s" fails on its leftover "s". strtod
// also reads "inf" and "nan" and turns an overflow such as "1e999" into infinity; the isfinite
// test refuses these.
bool ToDouble(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool ToFrame(const std::string& text, std::int64_t& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // make a good number fail.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    out = value;
    // A number past 64 bits comes back clamped, with ERANGE.
    return end == text.c_str() + text.size() && errno != ERANGE && value >= 0;
}

bool ToUnit(const std::string& text, float& out) {
    double value = 0;
    if (!ToDouble(text, value) || value < 0.0 || value > 1.0) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Reads the command words of one line into cmd; returns an error text or "".
std::string ParseCommand(const std::vector<std::string>& words, ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    const std::string& name = words[1];
    // The first two words are the time and the name, so "2.5 tap 0.5 0.9" has four words and argc
    // 2. The caller must pass at least those two; need() has to succeed before words[2] or
    // words[3] is read.
    std::size_t argc = words.size() - 2;
    auto need = [&](std::size_t n) -> std::string {
        return argc == n ? "" : "'" + name + "' takes " + std::to_string(n) + " argument(s)";
    };
    if (name == "tap" || name == "press" || name == "release") {
        cmd.kind = name == "tap" ? Kind::Tap : name == "press" ? Kind::Press : Kind::Release;
        if (auto e = need(2); !e.empty()) {
            return e;
        }
        if (!ToUnit(words[2], cmd.x) || !ToUnit(words[3], cmd.y)) {
            return "'" + name + "' needs two positions between 0 and 1";
        }
        return "";
    }
    if (name == "click") {
        cmd.kind = Kind::Click;
        if (auto e = need(1); !e.empty()) {
            return e;
        }
        // A single word: a path with a space in it splits into two arguments and fails need(1).
        cmd.text = words[2];
        return "";
    }
    if (name == "key") {
        cmd.kind = Kind::Key;
        if (auto e = need(1); !e.empty()) {
            return e;
        }
        static constexpr std::pair<std::string_view, Key> kNames[] = {
            {"back", Key::Back},          {"left", Key::Left},
            {"right", Key::Right},        {"up", Key::Up},
            {"down", Key::Down},          {"tab", Key::Next},
            {"shift-tab", Key::Previous}, {"enter", Key::Confirm},
            {"space", Key::Confirm}};
        for (const auto& [keyName, key] : kNames) {
            if (words[2] == keyName) {
                cmd.key = key;
                return "";
            }
        }
        return "unknown key '" + words[2] + "' (back, left, right, up, down, tab, shift-tab, enter or space)";
    }
    if (name == "pause" || name == "resume" || name == "quit" || name == "dump-ui") {
        cmd.kind = name == "pause"    ? Kind::Pause
                   : name == "resume" ? Kind::Resume
                   : name == "quit"   ? Kind::Quit
                                      : Kind::DumpUi;
        return need(0);
    }
    if (name == "ad") {
        cmd.kind = Kind::Ad;
        if (auto e = need(1); !e.empty()) {
            return e;
        }
        cmd.text = words[2];
        if (cmd.text != "ready" && cmd.text != "none" && cmd.text != "finish" && cmd.text != "close-early") {
            return "unknown ad state '" + cmd.text + "' (ready, none, finish or close-early)";
        }
        return "";
    }
    if (name == "online") {
        cmd.kind = Kind::Online;
        if (auto e = need(1); !e.empty()) {
            return e;
        }
        cmd.text = words[2];
        if (cmd.text != "yes" && cmd.text != "no") {
            return "'online' takes yes or no";
        }
        return "";
    }
    if (name == "clock") {
        cmd.kind = Kind::Clock;
        if (auto e = need(1); !e.empty()) {
            return e;
        }
        const std::string& s = words[2];
        // The sign is required: "60" is refused, while "+60" and "-60" give 60 and -60 seconds.
        // front() has a character to read because words split on whitespace are not empty.
        if ((s.front() != '+' && s.front() != '-') || !ToDouble(s, cmd.clockSeconds)) {
            return "'clock' takes +SECONDS or -SECONDS";
        }
        return "";
    }
    return "unknown command '" + name + "'";
}

}  // namespace

ScriptParseResult Script::Parse(std::string_view text) {
    ScriptParseResult result;
    std::istringstream in{std::string(text)};
    std::string rawLine;
    int lineNumber = 0;
    while (std::getline(in, rawLine)) {
        ++lineNumber;
        // The cut is at the first '#' wherever it stands, so no argument can contain one. A line
        // left blank is skipped but still counted, which keeps line numbers in errors true to the
        // text.
        if (auto hash = rawLine.find('#'); hash != std::string::npos) {
            rawLine.erase(hash);
        }
        std::istringstream words{rawLine};
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        if (parts.empty()) {
            continue;
        }
        // Dropping the commands read so far means a script with one bad line yields none, not a
        // shortened run.
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(lineNumber) + ": " + why;
            result.commands.clear();
            return result;
        };
        if (parts.size() < 2) {
            return fail("expected 'AT COMMAND ...'");
        }
        ScriptCommand cmd;
        cmd.line = lineNumber;
        const std::string& at = parts[0];
        if (at.front() == '@') {
            cmd.atFrame = true;
            // A lone "@" leaves an empty string, which ToFrame refuses.
            if (!ToFrame(at.substr(1), cmd.frame)) {
                return fail("bad frame number '" + at + "'");
            }
        } else if (!ToDouble(at, cmd.seconds) || cmd.seconds < 0) {
            return fail("bad time '" + at + "' (seconds, or @frame)");
        }
        if (std::string why = ParseCommand(parts, cmd); !why.empty()) {
            return fail(why);
        }
        // Commands stay in the order of their lines; nothing here sorts them by time.
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

ScriptParseResult Script::Load(const std::string& path) {
    std::string text;
    if (!ReadText(path, text)) {
        ScriptParseResult result;
        result.error = "cannot read the script " + path;
        return result;
    }
    return Parse(text);
}

bool Script::ReadText(const std::string& path, std::string& text) {
    std::string why;
    return FileAccess::ReadRegular(path, kMaxBytes, text, why);
}

}  // namespace rr
