// Feeds arbitrary text to the stored unlock-list decoder: it reads any text without failing, and a
// list it read writes back to a text that reads as the same list.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/progress/BoolListText.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto values = rr::BoolListText::Decode(text, ',');
    Require(!values.empty());
    Require(rr::BoolListText::Decode(rr::BoolListText::Encode(values, ','), ',') == values);
    return 0;
}
