#pragma once
// Rings its object's text with a tinted border.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace rr {

class Outline : public Component {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 1.0f};
    float effectWidth = 3.0f;  // reference pixels
};

}  // namespace rr
