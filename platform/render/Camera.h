#pragma once
// An orthographic camera looking along +z at the x-y plane of the stream: its half-height in world
// units is orthographicSize and its aspect is the screen's.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace rr {

class Camera : public Component {
public:
    static Camera* main(const class Engine& engine);

    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    glm::vec4 backgroundColor{0.1f, 0.3f, 0.4f, 1.0f};

    float aspect() const;
    // Viewport (0..1 from the bottom left) to world; z is the distance in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
};

}  // namespace rr
