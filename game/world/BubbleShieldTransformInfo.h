#pragma once
// How a worn bubble shield fits one character: its size relative to the shield as placed, and how
// high its centre sits above the character's centre (in the player's local units).

#include <string>

namespace rr {

struct BubbleShieldTransformInfo {
    std::string characterName;  // the name of the character's object under the player
    float scaleMultiplier = 2.0f;
    float yOffset = 0.0f;
};

}  // namespace rr
