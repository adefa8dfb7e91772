#pragma once

#include <string>

#include "game/progress/AchievementType.h"

namespace rr {

// One achievement of the catalogue. `name` is the localisation key of its title; the key of its
// description is `name` followed by "_desc".
struct Achievement {
    std::string name;
    AchievementType type = AchievementType::None;
    std::string androidId;  // the id on the game-services platform the game uses
    std::string iosId;      // the id on the other mobile platform; this game has none
};

}  // namespace rr
