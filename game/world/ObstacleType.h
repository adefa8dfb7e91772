#pragma once
// The obstacle kind names; every obstacle carries its kind as one of these strings.

#include <string_view>

namespace rr {

struct ObstacleType {
    static constexpr std::string_view Stone = "Stone";
    static constexpr std::string_view StoneBunch = "StoneBunch";
    static constexpr std::string_view SideStones = "SideStones";
    static constexpr std::string_view TreeHalf = "TreeHalf";
    static constexpr std::string_view Tree = "Tree";
    static constexpr std::string_view LilyPad = "LilyPad";
    static constexpr std::string_view Shore = "Shore";
    static constexpr std::string_view Crocodile = "Crocodile";
    static constexpr std::string_view Anglerfish = "Anglerfish";
    static constexpr std::string_view SlowTrap = "SlowTrap";
};

}  // namespace rr
