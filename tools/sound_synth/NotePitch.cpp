/*
 * Parses a letter, an optional accidental and a one-digit octave that may be negative, then turns
 * the semitone distance from A4 into a frequency.
 */
#include "tools/sound_synth/NotePitch.h"

#include <cctype>
#include <cmath>

namespace rr {

std::optional<int> NotePitch::Semitones(std::string_view name) {
    if (name.size() < 2) {
        return std::nullopt;
    }
    static constexpr int kFromC[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int semitone = kFromC[letter - 'A'];
    std::size_t at = 1;
    // Only the second character can be an accidental, so "bb3" reads as B flat.
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    bool negative = at < name.size() && name[at] == '-';
    at += negative ? 1 : 0;
    // Exactly one character must remain, tested before it is read: "C#" and "C10" are both
    // refused.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) {
        return std::nullopt;
    }
    // "Bb3" has semitone 11 - 1 = 10 and octave 3, giving -12 + 10 - 9 = -11.
    int octave = (name[at] - '0') * (negative ? -1 : 1);
    // C4 is nine semitones below A4.
    return (octave - 4) * 12 + semitone - 9;
}

double NotePitch::Frequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace rr
