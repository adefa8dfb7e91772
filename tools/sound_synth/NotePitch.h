#pragma once
// Note names to frequencies in equal temperament around A4 = 440 Hz: "C4", "F#5", "Bb3".

#include <optional>
#include <string_view>

namespace rr {

class NotePitch {
public:
    // Semitones from A4, or nothing for a malformed name.
    static std::optional<int> Semitones(std::string_view name);
    static double Frequency(int semitonesFromA4);
};

}  // namespace rr
