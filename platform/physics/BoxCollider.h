#pragma once
// A box, its centre and size in the object's own space (scaled and turned with it).

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace rr {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    WorldShape::Source ShapeSource() const override;
};

}  // namespace rr
