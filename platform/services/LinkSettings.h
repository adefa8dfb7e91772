#pragma once
// The game's addresses, from the "links" object of <data>/settings.json:
//   {"links": {"storePage": "https://...", "storePageEnglish": "https://...?hl=en",
//              "privacyPolicy": "https://..."}}
// storePage is what the rating prompt opens; storePageEnglish goes into the share message;
// privacyPolicy is what the consent card's privacy link opens. A missing
// or damaged file, or a value that is not an address the opener would open, is logged and leaves
// the address empty: nothing is opened and the share message carries no address.

#include <filesystem>
#include <string>

namespace rr {

class Log;

struct LinkSettings {
    std::string storePage;
    std::string storePageEnglish;
    std::string privacyPolicy;

    static LinkSettings Load(const std::filesystem::path& file, Log& log);
};

}  // namespace rr
