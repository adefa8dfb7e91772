#pragma once
// Draws one sprite of a package atlas at its object's transform. The sprite is named; the backend
// looks it up in the loaded atlases. Sorting layer first, then order, decides what is drawn over what.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace rr {

class SpriteRenderer : public Component {
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace rr
