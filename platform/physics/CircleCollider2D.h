#pragma once
// A circle; the radius grows with the larger of the object's x and y scale.

#include <glm/glm.hpp>

#include "platform/physics/Collider2D.h"

namespace rr {

class CircleCollider2D : public Collider2D {
public:
    glm::vec2 offset{0.0f};
    float radius = 0.5f;

protected:
    WorldShape::Source ShapeSource() const override;
};

}  // namespace rr
