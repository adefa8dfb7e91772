#pragma once
// One character of the roster as the menu shows it: its name, picture, price and display
// animation, and whether the player owns it.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/animation/AnimatorController.h"

namespace rr {

struct Character {
    std::string name = "Character";
    std::string unlockedSprite;
    std::int32_t cost = 0;  // 0 marks the free starting character
    AnimatorControllerRef displayController;
    glm::vec3 lockedScale{0.8f, 0.8f, 1.0f};
    glm::vec3 unlockedScale{1.0f, 1.0f, 1.0f};
    bool isUnlocked = false;
};

}  // namespace rr
