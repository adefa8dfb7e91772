/*
 * Turns a list of flags into text and back; a non-empty list survives the round trip when Encode
 * and Decode get the same separator.
 */
#include "game/progress/BoolListText.h"

namespace rr {

std::string BoolListText::Encode(const std::vector<bool>& values, char separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += values[i] ? trueString : falseString;
        // No separator follows the last piece, since Decode would read the empty rest as one more
        // false flag.
        if (i + 1 < values.size()) {
            text += separator;
        }
    }
    return text;
}

std::vector<bool> BoolListText::Decode(std::string_view text, char separator, bool* wellFormed) {
    std::vector<bool> values;
    if (wellFormed != nullptr) {
        *wellFormed = true;
    }
    std::size_t start = 0;
    for (;;) {
        // With ';' the text "true;false" gives end 4, then start 5, where no separator is left and
        // the rest is the last piece.
        std::size_t end = text.find(separator, start);
        std::string_view piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        values.push_back(piece == trueString);
        if (wellFormed != nullptr && piece != trueString && piece != falseString) {
            *wellFormed = false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return values;
}

}  // namespace rr
