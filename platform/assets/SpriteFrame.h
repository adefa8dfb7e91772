#pragma once
// Pixels of a package: atlases of straight-alpha RGBA and the named sprite frames cut from them.
// Frames share their atlas, so a clip that holds its frames keeps their pixels alive after the
// package that brought them has been released.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rr {

struct Atlas {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows from the top
};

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
