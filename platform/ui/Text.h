#pragma once
// A label: text in the interface's font at a size in reference pixels, aligned inside its rectangle
// and wrapped at its width when asked; where it would not fit, it may shrink down to `shrinkLimit` of
// its size (1: never). Shadow and Outline components on the same object add those
// effects to it.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace rr {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    std::string text;
    int fontSize = 48;
    bool bold = false;
    glm::vec4 color{1.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float shrinkLimit = 1.0f;
    bool raycastTarget = false;
};

}  // namespace rr
