#pragma once
// A collider's placed shape, kept from one physics step to the next while nothing it is made of has
// changed: the collider's own numbers and the local position, rotation and scale of its object and
// every ancestor (transforms announce no changes, so the world compares them bit for bit each step).
// Hierarchies deeper than kLevels are placed anew every step.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/WorldShape.h"

namespace rr {

class Transform;

class ShapeCache {
public:
    static constexpr int kLevels = 4;

    // Places the shape again unless it is known to stand as it did; true when it was placed again.
    bool Refresh(const Transform& transform, const WorldShape::Source& source);
    const WorldShape& Shape() const { return shape; }

private:
    struct Level {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };

    bool Unchanged(const Transform& transform, const WorldShape::Source& source) const;
    void Remember(const Transform& transform, const WorldShape::Source& source);

    WorldShape shape;
    WorldShape::Source made;
    Level levels[kLevels];
    std::uint8_t depth = 0;  // levels in use; 0: nothing remembered
};

}  // namespace rr
