#pragma once
// Case changes on UTF-8 interface texts. Covers the letters of the game's languages with case
// (Latin with its accented forms, Greek, Cyrillic); every other character is left as it is.

#include <string>
#include <string_view>

namespace rr {

class TextCase {
public:
    // The text with its first character in upper case ("élixir" → "Élixir", "эликсир" → "Эликсир").
    static std::string UpperFirst(std::string_view text);

    static char32_t ToUpper(char32_t letter);
};

}  // namespace rr
