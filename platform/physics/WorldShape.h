#pragma once
// A collider's shape placed in the world for one physics step: an oriented rectangle or a circle in
// the x–y plane, with an optional z interval for the 3D kinds, plus its x–y bounding box for the
// broadphase. Touching counts as overlapping.

#include <cstdint>

#include <glm/glm.hpp>

namespace rr {

class Transform;

struct WorldShape {
    enum class Kind : std::uint8_t { Box, Circle };

    Kind kind = Kind::Circle;
    bool hasDepth = false;  // 3D shapes also have to overlap in z
    glm::vec2 center{0.0f};
    glm::vec2 axis{1.0f, 0.0f};  // the box's own x direction; its own y is (-axis.y, axis.x)
    glm::vec2 halfSize{0.0f};    // box only
    float radius = 0.0f;         // circle only
    float zMin = 0.0f;
    float zMax = 0.0f;
    glm::vec2 boundsMin{0.0f};
    glm::vec2 boundsMax{0.0f};

    // What a collider's shape is made of, in its object's own space: a box's centre and size, or a
    // circle's centre and radius (size.x).
    struct Source {
        Kind kind = Kind::Circle;
        bool hasDepth = false;
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
    };

    // `center` is in the object's own space (scaled and turned with it); the size is scaled by the
    // object's world scale. Only the turn about z is taken from the rotation.
    static WorldShape FromBox(const Transform& transform, const glm::vec3& center, const glm::vec3& size,
                              bool hasDepth);
    // The radius grows with the largest scale axis (x and y, and z for 3D).
    static WorldShape FromCircle(const Transform& transform, const glm::vec3& center, float radius,
                                 bool hasDepth);

    static WorldShape Place(const Transform& transform, const Source& source);

    bool Overlaps(const WorldShape& other) const;
};

}  // namespace rr
