#pragma once
// An interface picture: a sprite frame (or a plain tinted rectangle without one), drawn whole,
// nine-sliced (corners kept, edges and middle stretched) or filled only in part, as bars do.

#include <string>

#include <glm/glm.hpp>

#include "platform/assets/SpriteFrame.h"
#include "platform/engine/Component.h"

namespace rr {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Component {
public:
    std::string sprite;  // looked up by name when no frame is set
    SpriteFrameRef frame;
    glm::vec4 color{1.0f};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    glm::vec4 border{0.0f};  // sliced: left, bottom, right, top, in frame pixels
    // Sliced: the edges repeat their slice along their length instead of stretching it, so a dashed
    // rim keeps the length of its dashes on a panel of any size.
    bool tileEdges = false;
    bool raycastTarget = true;
    bool preserveAspect = false;
};

}  // namespace rr
