#pragma once
// Draws its object's text once more, offset and tinted, beneath it.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace rr {

class Shadow : public Component {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{3.0f, -3.0f};  // reference pixels, y up
};

}  // namespace rr
