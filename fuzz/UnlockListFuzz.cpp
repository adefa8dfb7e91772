// Feeds arbitrary text to the stored unlock-list decoder: it reads any text without failing, and a
// list it read writes back to a text that reads as the same list.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/progress/BoolListText.h"

using rr::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = rr::fuzz::Text(data, size);
    auto values = rr::BoolListText::Decode(text, ',');
    Require(!values.empty());
    Require(rr::BoolListText::Decode(rr::BoolListText::Encode(values, ','), ',') == values);
    return 0;
}
