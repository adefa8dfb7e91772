#pragma once
// An interface picture: a sprite tinted by a colour, optionally filled only in part (bars).

#include <string>

#include <glm/glm.hpp>

#include "platform/assets/SpriteFrame.h"
#include "platform/engine/Component.h"

namespace rr {

class Image : public Component {
public:
    std::string sprite;
    SpriteFrameRef frame;
    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;
};

}  // namespace rr
