#pragma once
// The roster in index order: the name of each character's object in the run (its clip stem) and its
// display name. Index 0 is the free starting character.

#include <array>
#include <string_view>

#include "game/characters/Characters.h"

namespace rr {

struct RosterEntry {
    std::string_view objectName;
    std::string_view displayName;
};

inline constexpr std::array<RosterEntry, Characters::numberOfCharacters> kRoster = {{
    {"Ball", "Ball"},
    {"Leaf", "Leaf"},
    {"Fish", "Fish"},
    {"Starfish", "Starfish"},
    {"Jellyfish", "Jellyfish"},
    {"Turtle", "Turtle"},
    {"Frog", "Frog"},
    {"Duck", "Duck"},
    {"PaperBoat", "Paper Boat"},
    {"WaterStrider", "Water Strider"},
    {"Octopus", "Octopus"},
    {"Tailedfish", "Tailedfish"},
    {"Zezir", "Zezir"},
}};

}  // namespace rr
