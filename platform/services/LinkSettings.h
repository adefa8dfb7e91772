#pragma once
// The game's addresses, from the "links" object of <data>/settings.json:
//   {"links": {"storePage": "https://...", "storePageEnglish": "https://...?hl=en",
//              "privacyPolicy": "https://...",
//              "credits": {"SDL2": "https://...", ...}}}
// storePage is what the rating prompt opens; storePageEnglish goes into the share message;
// privacyPolicy is what the consent card's privacy link opens; credits holds the page of each
// library and font the credits name, by that name. A missing
// or damaged file, or a value that is not an address the opener would open, is logged and leaves
// the address empty (or out of credits): nothing is opened and the share message carries no address.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace rr {

class Log;

struct LinkSettings {
    std::string storePage;
    std::string storePageEnglish;
    std::map<std::string, std::string, std::less<>> credits;
    std::string privacyPolicy;

    static LinkSettings Load(const std::filesystem::path& file, Log& log);
};

}  // namespace rr
