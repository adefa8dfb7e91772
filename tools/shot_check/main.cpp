// rrshotcheck WIDTHxHEIGHT FILE...: says which screenshots are missing, unreadable, of another size
// or blank; exit status 1 when any is.
#include <charconv>
#include <cstdio>
#include <string>

#include "tools/shot_check/ShotCheck.h"

namespace {

// Both numbers must use up their whole part of the text: "1280x720" passes, while "1280x720x2"
// fails because the second number stops before "x2". A missing or overflowing number shows in the
// error code, and the check for positive values is needed because from_chars accepts a minus sign.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    auto [wEnd, wError] = std::from_chars(begin, begin + x, width);
    auto [hEnd, hError] = std::from_chars(begin + x + 1, begin + text.size(), height);
    return wError == std::errc() && wEnd == begin + x && hError == std::errc() &&
           hEnd == begin + text.size() && width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    // The argument count is tested first, so argv[1] is parsed only when it exists.
    if (argc < 3 || !ParseSize(argv[1], width, height)) {
        std::fprintf(stderr, "usage: rrshotcheck WIDTHxHEIGHT FILE...\n");
        return 2;
    }
    int bad = 0;
    for (int i = 2; i < argc; ++i) {
        std::error_code error;
        // The error_code overload reports a failed lookup as false instead of throwing. A
        // directory counts as missing too.
        if (!std::filesystem::is_regular_file(argv[i], error)) {
            std::printf("%s: missing\n", argv[i]);
            ++bad;
            // A bad file does not end the run, so one call lists the problems of every file given.
            continue;
        }
        rr::ShotCheck::Result result = rr::ShotCheck::Check(argv[i], width, height);
        if (!result.ok) {
            std::printf("%s: %s\n", argv[i], result.problem.c_str());
            ++bad;
        }
    }
    return bad == 0 ? 0 : 1;
}
