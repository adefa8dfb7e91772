#include "game/characters/CharacterClipOverrides.h"

#include <algorithm>
#include <array>

namespace rr {

namespace {

// The characters that swim with packaged clips: idle, and one stroke to each side.
constexpr std::array<std::string_view, 10> kSwimmers = {
    "Fish", "Starfish",  "Jellyfish",    "Turtle",  "Frog",
    "Duck", "PaperBoat", "WaterStrider", "Octopus", "Tailedfish",
};

}  // namespace

std::vector<std::string> CharacterClipOverrides::StatesFor(std::string_view characterName) {
    std::string stem(characterName);
    if (std::find(kSwimmers.begin(), kSwimmers.end(), characterName) != kSwimmers.end()) {
        return {stem + "IdleAnimation", stem + "LeftAnimation", stem + "RightAnimation"};
    }
    if (characterName == "Zezir") {
        return {stem + "IdleAnimation"};
    }
    return {};
}

}  // namespace rr
