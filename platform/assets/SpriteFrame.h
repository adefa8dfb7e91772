#pragma once
// The named sprite frames cut from a package's atlases. Frames share their atlas, so a clip that
// holds its frames keeps their (packed) pixels alive after the package that brought them has been
// released.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/Atlas.h"

namespace rr {

struct SpriteFrame {
    std::string name;
    std::shared_ptr<const Atlas> atlas;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    glm::vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left of the frame
    float pixelsPerUnit = 100.0f;

    glm::vec2 WorldSize() const {
        return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
    }
};

using SpriteFrameRef = std::shared_ptr<const SpriteFrame>;

}  // namespace rr
