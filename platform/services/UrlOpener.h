#pragma once
// Opens web addresses in the system browser and the game's own folders in the file manager. Only
// http and https addresses are handed on, and only when they hold nothing a shell or the opener
// could read as more than one word: no spaces, no control characters, no bytes outside printable
// ASCII and none of | & ; < > ( ) { } $ ` \ " ' * !. Every refusal is logged; every request is
// traced as "open_url" (address, allowed) or "open_folder" (path).

#include <filesystem>
#include <string>
#include <string_view>

namespace rr {

class Log;
class Trace;

class UrlOpener {
public:
    static constexpr std::size_t kMaxAddressLength = 2048;

    UrlOpener(Log& log, Trace& trace) : log(log), trace(trace) {}
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the address was allowed and the opener started.
    bool OpenAddress(std::string_view address);
    // A folder of the game's own (never outside input): it must be absolute and exist.
    bool OpenFolder(const std::filesystem::path& folder);

    // Why the address may not be opened; empty when it may.
    static std::string RefusalReason(std::string_view address);
    // The address with every byte outside printable ASCII written as \xNN, safe for a log line.
    static std::string Printable(std::string_view address);

protected:
    // Hands a checked target (an allowed address or an absolute folder path) to the system.
    virtual bool Launch(const std::string& target) = 0;

    Log& log;
    Trace& trace;
};

}  // namespace rr
