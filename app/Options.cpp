/*
 * Turns the command line into an Options value, or into one error text for the first argument it
 * can't accept. ParseOptions walks the arguments from left to right and tries each as a plain
 * flag, then as the two-value --screenshot-at, then as an option with one value, whose handler
 * checks and stores it with the small parsers. The options may be partly filled when an error
 * comes back, so callers must look at the error first.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace rr {

namespace {

// The number has to use up the whole text: for "12a" from_chars stops at the 'a', so ptr is not
// the end and the result is false. An empty text, a leading '+' and a value too large for T are
// refused too, and so is a minus sign when T is unsigned.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
    // from_chars for doubles would do, but strtod also takes a leading '+'.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so that point must be the end of the text.
    // It also reads "inf" and "nan" and gives infinity for a number too large, which isfinite
    // turns away.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    // For "1080x1920" the split at the first 'x' gives 1080 and 1920. A missing side is an empty
    // text, which ParseNumber refuses; a second 'x' stays in the height and fails there.
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

// This text is kept by hand apart from the tables in ParseOptions, so a new option has to be added
// in both places.
std::string OptionsHelp() {
    return "Usage: rillrunner [options]\n"
           "\n"
           "  --headless              no window and no sound device; fixed frame time of 1/60 s\n"
           "  --seed N                seed of the game's random generator (default: from the clock)\n"
           "  --data-dir DIR          persistent data folder (preferences, screenshots, logs)\n"
           "  --size WxH              window or screen size in pixels (headless default 1080x1920); the\n"
           "                          game plays in the largest portrait area of it\n"
           "  --fullscreen            start in fullscreen (window only)\n"
           "  --screenshot-at S FILE  write a PNG of the frame drawn at S seconds and go on (window only)\n"
           "  --frames N              run N frames, then send the quit notification and exit\n"
           "  --script FILE           timed input, one command per line (see README)\n"
           "  --trace FILE            write one JSON object per line for every observable event\n"
           "  --device-model TEXT     device model the game reads\n"
           "  --language CODE         system language (fr, fr_FR.UTF-8, French or its number)\n"
           "  --clock-offset SECONDS  shift the local clock\n"
           "  --record FILE           save the session (start to quit) as a recording\n"
           "  --replay FILE           play a recording back exactly (window or --headless)\n"
           "  --print-prefs           print the stored preferences as one JSON object and exit\n"
           "  --scene NAME            after the splash has loaded, open NAME instead of the menu\n"
           "  --autoplay              the game plays itself\n"
           "  --report-memory         log the game's own peak resident memory at exit\n"
           "  --version               the game's version\n"
           "  --help                  this text\n";
}

// The handlers and the flag table refer to result.options, so they are of use only within this
// call. A repeated option overwrites the earlier value, so the last one wins.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    Options& o = result.options;
    using Handler = std::function<bool(const std::string&)>;
    // Options that take a value; each handler says whether the value is acceptable.
    const std::map<std::string, Handler> valued = {
        {"--seed",
         [&](const std::string& v) {
             std::uint32_t seed = 0;
             bool ok = ParseNumber(v, seed);
             o.seed = seed;
             return ok;
         }},
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--size",
         [&](const std::string& v) {
             int w = 0, h = 0;
             bool ok = ParseSize(v, w, h);
             o.width = w;
             o.height = h;
             return ok;
         }},
        {"--frames",
         [&](const std::string& v) {
             std::int64_t n = 0;
             bool ok = ParseNumber(v, n) && n >= 0;
             o.frames = n;
             return ok;
         }},
        {"--script",
         [&](const std::string& v) {
             o.scriptPath = v;
             return !v.empty();
         }},
        {"--trace",
         [&](const std::string& v) {
             o.tracePath = v;
             return !v.empty();
         }},
        {"--device-model",
         [&](const std::string& v) {
             o.deviceModel = v;
             // An empty model is accepted, unlike the empty paths and names of the other options.
             return true;
         }},
        {"--language",
         [&](const std::string& v) {
             o.language = v;
             return !v.empty();
         }},
        {"--clock-offset", [&](const std::string& v) { return ParseDouble(v, o.clockOffsetSeconds); }},
        {"--record",
         [&](const std::string& v) {
             o.recordPath = v;
             return !v.empty();
         }},
        {"--replay",
         [&](const std::string& v) {
             o.replayPath = v;
             return !v.empty();
         }},
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--print-prefs", &o.printPrefs},
        {"--autoplay", &o.autoplay}, {"--fullscreen", &o.fullscreen},
        {"--help", &o.help},         {"-h", &o.help},
        {"--version", &o.version},   {"--report-memory", &o.reportMemory},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (auto flag = flags.find(arg); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        if (arg == "--screenshot-at") {
            double at = 0;
            // Both words after the option must exist: with the option at index 0 there must be at
            // least 3 arguments. Nothing is stored until both have passed.
            if (i + 2 >= args.size() || !ParseDouble(args[i + 1], at) || at < 0 || args[i + 2].empty()) {
                result.error = "option --screenshot-at needs SECONDS and FILE (see --help)";
                return result;
            }
            o.screenshotAt = at;
            o.screenshotPath = args[i + 2];
            i += 2;
            continue;
        }
        auto handler = valued.find(arg);
        if (handler == valued.end()) {
            result.error = "unknown option '" + arg + "' (see --help)";
            return result;
        }
        if (i + 1 >= args.size()) {
            result.error = "option " + arg + " needs a value (see --help)";
            return result;
        }
        // Moves on to the value, so the loop does not read it as an option of its own. The value
        // is taken as it stands, which lets --clock-offset have a negative one such as -3600.
        const std::string& value = args[++i];
        if (!handler->second(value)) {
            result.error = "bad value '" + value + "' for " + arg + " (see --help)";
            return result;
        }
    }
    return result;
}

}  // namespace rr
