#pragma once
// The stored text of a list of flags: "true" / "false" pieces joined by a separator. Decoding takes
// any text: a piece that is not exactly "true" reads as false, so a damaged entry locks rather than
// unlocks.

#include <string>
#include <string_view>
#include <vector>

namespace rr {

class BoolListText {
public:
    static constexpr const char* trueString = "true";
    static constexpr const char* falseString = "false";

    static std::string Encode(const std::vector<bool>& values, char separator);
    // One flag per piece, so the empty text is one false flag. `wellFormed`, when given, tells
    // whether every piece was exactly "true" or "false".
    static std::vector<bool> Decode(std::string_view text, char separator, bool* wellFormed = nullptr);
};

}  // namespace rr
