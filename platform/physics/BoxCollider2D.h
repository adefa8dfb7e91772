#pragma once
// A rectangle, its offset and size in the object's own space (scaled and turned with it about z).

#include <glm/glm.hpp>

#include "platform/physics/Collider2D.h"

namespace rr {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 offset{0.0f};
    glm::vec2 size{1.0f};

protected:
    WorldShape::Source ShapeSource() const override;
};

}  // namespace rr
