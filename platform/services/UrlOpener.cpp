/*
 * Checks a web address or a folder, records the request in the trace, and passes what is left to
 * the Launch that a derived class supplies. OpenAddress rests on two static helpers: RefusalReason
 * decides, and Printable makes the text fit for the log and trace. OpenFolder skips the character
 * rules and tests the folder on disk instead. Both return false after a warning when the target is
 * refused or Launch fails.
 */
#include "platform/services/UrlOpener.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"

namespace rr {

namespace {

constexpr std::string_view kShellCharacters = "|&;<>(){}$`\\\"'*!";

// The size test comes first because std::equal reads prefix.size() characters from text. The casts
// matter too: std::tolower is undefined for a negative char.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::string UrlOpener::Printable(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (char c : address) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            // Five chars hold the backslash, the x, two digits and the terminating null; a newline
            // byte becomes \x0a.
            std::array<char, 5> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02x", byte);
            out += hex.data();
        }
    }
    return out;
}

std::string UrlOpener::RefusalReason(std::string_view address) {
    if (address.empty()) {
        return "the address is empty";
    }
    if (address.size() > kMaxAddressLength) {
        return "the address is longer than " + std::to_string(kMaxAddressLength) + " characters";
    }
    for (char c : address) {
        auto byte = static_cast<unsigned char>(c);
        // The space, 0x20, is refused here although Printable leaves it as it is.
        if (byte <= 0x20 || byte >= 0x7f) {
            return "the address holds a space, a control character or a byte outside printable ASCII";
        }
        if (kShellCharacters.find(c) != std::string_view::npos) {
            return std::string("the address holds the shell character '") + c + "'";
        }
    }
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return "only http and https addresses are opened";
    }
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == '-' || host.front() == '.') {
        return "the address names no host";
    }
    return {};
}

bool UrlOpener::OpenAddress(std::string_view address) {
    std::string printable = Printable(address);
    std::string why = RefusalReason(address);
    trace.Emit("open_url", {{"address", printable}, {"allowed", why.empty()}});
    if (!why.empty()) {
        log.Warning("links: not opening \"" + printable + "\": " + why);
        return false;
    }
    if (!Launch(std::string(address))) {
        log.Warning("links: could not open " + printable);
        return false;
    }
    return true;
}

bool UrlOpener::OpenFolder(const std::filesystem::path& folder) {
    std::string printable = Printable(folder.string());
    trace.Emit("open_folder", {{"path", printable}});
    std::error_code error;
    // The error_code overload keeps is_directory from throwing; a folder that can't be examined
    // counts as missing.
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) {
        log.Warning("links: not opening \"" + printable + "\": not an existing absolute folder");
        return false;
    }
    if (!Launch(folder.string())) {
        log.Warning("links: could not open the folder " + printable);
        return false;
    }
    return true;
}

}  // namespace rr
