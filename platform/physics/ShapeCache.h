#pragma once
// What a collider's placed shape was made from, so that the shape is kept from one physics step to the
// next while nothing it is made of has changed: the collider's own numbers and the local position, rotation
// and scale of its object and every ancestor (transforms announce no changes, so the world compares them bit
// for bit each step). Hierarchies deeper than kLevels are placed anew every step.

#include <array>
#include <cstdint>

#include "platform/physics/WorldShape.h"

namespace rr {

class Transform;

class ShapeCache {
public:
    static constexpr int kLevels = 4;

    // Places `shape` again unless it is known to stand as it did when it was last placed here; true
    // when it was placed again. The shape is kept by the caller, apart: it is read only to test pairs.
    bool Refresh(const Transform& transform, const WorldShape::Source& source, WorldShape& shape);

private:
    // Bit patterns, so that a value written again unchanged keeps the shape and -0 or NaN never pass
    // for another.
    using Bits3 = std::array<std::uint32_t, 3>;
    struct Level {
        Bits3 position;
        std::array<std::uint32_t, 4> rotation;
        Bits3 scale;
    };

    bool Unchanged(const Transform& transform, const WorldShape::Source& source) const;
    void Remember(const Transform& transform, const WorldShape::Source& source);

    WorldShape::Kind kind = WorldShape::Kind::Circle;
    bool hasDepth = false;
    std::uint8_t depth = 0;  // levels in use; 0: nothing remembered
    Bits3 center{};
    Bits3 size{};
    Level levels[kLevels]{};
};

}  // namespace rr
