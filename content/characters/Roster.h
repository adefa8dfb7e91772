#pragma once
// The roster in index order: the name of each character's object in the run (its clip stem), its
// display name, its price in elixir and the upward pulse of one swim stroke. Index 0 is the free
// starting character.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/characters/Characters.h"

namespace rr {

struct RosterEntry {
    std::string_view objectName;
    std::string_view displayName;
    std::int32_t cost;  // elixir; the free starting character costs nothing
    // World units per second that a stroke of the idle swim adds for its push; 0 for the characters
    // that glide. Those that stroke cruise slower between strokes, so they keep about the same pace.
    float thrust = 0.0f;
};

inline constexpr std::array<RosterEntry, Characters::numberOfCharacters> kRoster = {{
    {"Ball", "Ball", 0},
    {"Leaf", "Leaf", 50},
    {"Fish", "Fish", 75},
    {"Starfish", "Starfish", 100},
    {"Jellyfish", "Jellyfish", 150, 1.5f},
    {"Turtle", "Turtle", 200},
    {"Frog", "Frog", 250, 1.5f},
    {"Duck", "Duck", 300},
    {"PaperBoat", "Paper Boat", 400},
    {"WaterStrider", "Water Strider", 500},
    {"Octopus", "Octopus", 650, 1.5f},
    {"Tailedfish", "Tailedfish", 800},
    {"Zezir", "Zezir", 1000},
}};

}  // namespace rr
