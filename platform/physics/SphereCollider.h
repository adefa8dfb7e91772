#pragma once
// A sphere; the radius grows with the object's largest scale axis.

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace rr {

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    WorldShape::Source ShapeSource() const override;
};

}  // namespace rr
