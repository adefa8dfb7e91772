#pragma once
// The small score that pops up over the player at each point: white, or in the record colour with a
// shadow and an outline for the score that beats the best.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class Outline;
class Shadow;
class Text;

class PopupTextManager : public Behaviour {
public:
    Text* popupText = nullptr;
    Animator* popupAnimation = nullptr;
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highScoreColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    Shadow* shadow = nullptr;
    Outline* outline = nullptr;

    // Shows `text`; `playAnimation` pops it anew from the start, otherwise it changes in place.
    void SetText(const std::string& text, bool isHighScore, bool playAnimation);
};

}  // namespace rr
