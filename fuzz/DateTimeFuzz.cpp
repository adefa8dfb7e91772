// Feeds arbitrary text to the stored date-time decoder. Whatever it accepts must be a valid date-time
// that writes back to a text reading as the same value, so a stored time survives a restart.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/device/LocalDateTime.h"

using rr::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = rr::fuzz::Text(data, size);
    for (const char* locale : {"C", "en_US.UTF-8"}) {
        auto parsed = rr::LocalDateTime::Parse(text, locale);
        if (!parsed) {
            continue;
        }
        auto again = rr::LocalDateTime::Parse(parsed->Format(locale), locale);
        Require(again.has_value() && *again == *parsed);
        (void)parsed->ToTimePoint();
    }
    return 0;
}
