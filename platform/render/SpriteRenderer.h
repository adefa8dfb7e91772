#pragma once
// Draws one sprite frame at its object's transform: the frame an animation set, else the frame of
// that name from the loaded packages. Sorting layer first, then order, decides what is drawn over what.

#include <string>

#include <glm/glm.hpp>

#include "platform/assets/SpriteFrame.h"
#include "platform/engine/Component.h"

namespace rr {

class SpriteRenderer : public Component {
public:
    std::string sprite;
    SpriteFrameRef frame;
    glm::vec4 color{1.0f};
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // Rimmed in a dark outline when the render style asks for rims: what the player must read
    // against the water (obstacles, pickups).
    bool outlined = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rr
