// rrpack: builds asset packages from their definitions, and inspects built ones.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/package_builder/ContactSheet.h"
#include "tools/package_builder/PackageBuilder.h"
#include "tools/package_builder/PackageDump.h"

namespace {

constexpr const char* kUsage =
    "usage: rrpack build <definition.json> <content-root> <output-file>\n"
    "       rrpack contact-sheet <out.png> <package-file>...\n"
    "       rrpack dump <package-file>\n";

// Returns 1 so that main can report and leave in one statement; wrong usage returns 2 instead.
int Fail(const std::string& message) {
    std::cerr << "rrpack: " << message << "\n";
    return 1;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, while Clang is asked through __has_feature. That
// question sits in a nested #if because a preprocessor without __has_feature could not parse it on
// the #elif line.
#define RR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RR_LEAK_CHECKED 1
#endif
#endif
#ifdef RR_LEAK_CHECKED
// Fontconfig, reached through cairo's text, drops pointers to the configuration it keeps until exit;
// the sanitizer builds would otherwise fail every contact sheet.
extern "C" const char* __lsan_default_suppressions() {
    // The LeakSanitizer runtime looks this function up by its unmangled name, and ignores leaks
    // whose call stack matches the pattern.
    return "leak:libfontconfig.so\n";
}
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // This is a view into args[0], so args must stay unchanged while the command is compared.
    std::string_view command = args.empty() ? std::string_view() : std::string_view(args[0]);
    std::string error;
    // The counts include the command itself: build takes three more arguments, contact-sheet an
    // output and at least one package, dump exactly one file. A known command with a wrong count
    // falls through to the usage text.
    if (command == "build" && args.size() == 4) {
        if (!rr::PackageBuilder::Build(args[1], args[2], args[3], error)) {
            return Fail(args[1] + ": " + error);
        }
        return 0;
    }
    if (command == "contact-sheet" && args.size() >= 3) {
        std::vector<std::filesystem::path> packages(args.begin() + 2, args.end());
        if (!rr::ContactSheet::Write(args[1], packages, error)) {
            return Fail(error);
        }
        return 0;
    }
    if (command == "dump" && args.size() == 2) {
        if (!rr::PackageDump::Print(args[1], std::cout, error)) {
            return Fail(error);
        }
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}
