#pragma once
// Which states of a player character's own animator take their clip from the package "characters",
// by the name of the character's object (its clip stem). Each listed state plays the package clip of
// the state's name followed by "AB"; a name not listed keeps its own clips.

#include <string>
#include <string_view>
#include <vector>

namespace rr {

class CharacterClipOverrides {
public:
    static std::vector<std::string> StatesFor(std::string_view characterName);
};

}  // namespace rr
