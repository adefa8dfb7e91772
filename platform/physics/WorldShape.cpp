/*
 * Places a collider's numbers in the world as a flat box or circle and tests two such shapes for
 * overlap. Place picks FromBox or FromCircle, and both let Locate work out centre, turn and depth
 * before they add sizes and bounds. Overlaps compares the z intervals first and then runs the test
 * that fits the pair of kinds; it does not look at the bounds.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace rr {

namespace {

struct Placement {
    glm::vec2 center;
    glm::vec2 axis;
    glm::vec3 scale;
    float depth;
};

// Scales the local centre first and turns it after. With scale 2, a quarter turn about z and local
// centre (1, 0, 0), the offset is (2, 0), the axis (0, 1), and the shape lands 2 above the object.
Placement Locate(const Transform& transform, const glm::vec3& localCenter) {
    glm::vec3 position = transform.position();
    glm::vec3 scale = transform.lossyScale();
    glm::vec3 turnedX = transform.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec2 axis(turnedX.x, turnedX.y);
    // Turning about y shortens the projected axis, so it is brought back to unit length, which the
    // overlap tests rely on.
    float length = glm::length(axis);
    // A shape turned edge-on to the view has no meaningful turn about z; keep it upright.
    axis = length > 1e-6f ? axis / length : glm::vec2(1.0f, 0.0f);
    glm::vec2 offset(localCenter.x * scale.x, localCenter.y * scale.y);
    glm::vec2 turned(axis.x * offset.x - axis.y * offset.y, axis.y * offset.x + axis.x * offset.y);
    return {glm::vec2(position.x, position.y) + turned, axis, scale, position.z + localCenter.z * scale.z};
}

float ProjectedRadius(const WorldShape& box, const glm::vec2& direction) {
    glm::vec2 axisY(-box.axis.y, box.axis.x);
    return box.halfSize.x * std::abs(glm::dot(box.axis, direction)) +
           box.halfSize.y * std::abs(glm::dot(axisY, direction));
}

// Separating axis test: two rectangles are apart exactly when a side direction of one of them
// shows a gap, so these four directions suffice.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    glm::vec2 between = b.center - a.center;
    const glm::vec2 axes[4] = {a.axis, {-a.axis.y, a.axis.x}, b.axis, {-b.axis.y, b.axis.x}};
    for (const glm::vec2& direction : axes) {
        if (std::abs(glm::dot(between, direction)) >
            ProjectedRadius(a, direction) + ProjectedRadius(b, direction)) {
            return false;
        }
    }
    return true;
}

// Works in the box's own frame, where the closest point is a plain clamp. A centre inside the box
// is its own closest point, so the gap is 0 and the test passes.
bool CircleTouchesBox(const WorldShape& circle, const WorldShape& box) {
    glm::vec2 between = circle.center - box.center;
    glm::vec2 local(glm::dot(between, box.axis), glm::dot(between, glm::vec2(-box.axis.y, box.axis.x)));
    glm::vec2 closest = glm::clamp(local, -box.halfSize, box.halfSize);
    glm::vec2 gap = local - closest;
    return glm::dot(gap, gap) <= circle.radius * circle.radius;
}

}  // namespace

WorldShape WorldShape::FromBox(const Transform& transform, const glm::vec3& center, const glm::vec3& size,
                               bool hasDepth) {
    Placement at = Locate(transform, center);
    WorldShape shape;
    shape.kind = Kind::Box;
    shape.hasDepth = hasDepth;
    shape.center = at.center;
    shape.axis = at.axis;
    // A mirrored object has a negative scale; without abs the clamp in CircleTouchesBox would get
    // its limits swapped.
    shape.halfSize = glm::abs(glm::vec2(size.x * at.scale.x, size.y * at.scale.y)) * 0.5f;
    float halfDepth = std::abs(size.z * at.scale.z) * 0.5f;
    shape.zMin = at.depth - halfDepth;
    shape.zMax = at.depth + halfDepth;
    // Extent of the turned box along the world axes: half size (2, 1) with axis (0, 1) reaches (1,
    // 2).
    glm::vec2 reach(std::abs(at.axis.x) * shape.halfSize.x + std::abs(at.axis.y) * shape.halfSize.y,
                    std::abs(at.axis.y) * shape.halfSize.x + std::abs(at.axis.x) * shape.halfSize.y);
    shape.boundsMin = shape.center - reach;
    shape.boundsMax = shape.center + reach;
    return shape;
}

WorldShape WorldShape::FromCircle(const Transform& transform, const glm::vec3& center, float radius,
                                  bool hasDepth) {
    Placement at = Locate(transform, center);
    WorldShape shape;
    shape.kind = Kind::Circle;
    shape.hasDepth = hasDepth;
    shape.center = at.center;
    shape.axis = at.axis;
    float scale = std::max(std::abs(at.scale.x), std::abs(at.scale.y));
    if (hasDepth) {
        scale = std::max(scale, std::abs(at.scale.z));
    }
    shape.radius = std::abs(radius) * scale;
    shape.zMin = at.depth - shape.radius;
    shape.zMax = at.depth + shape.radius;
    shape.boundsMin = shape.center - glm::vec2(shape.radius);
    shape.boundsMax = shape.center + glm::vec2(shape.radius);
    return shape;
}

WorldShape WorldShape::Place(const Transform& transform, const Source& source) {
    return source.kind == Kind::Box ? FromBox(transform, source.center, source.size, source.hasDepth)
                                    : FromCircle(transform, source.center, source.size.x, source.hasDepth);
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    // Depth can only part two 3D shapes; a flat one meets the other whatever its z.
    if (hasDepth && other.hasDepth && (zMax < other.zMin || other.zMax < zMin)) {
        return false;
    }
    if (kind == Kind::Circle && other.kind == Kind::Circle) {
        glm::vec2 between = other.center - center;
        float reach = radius + other.radius;
        return glm::dot(between, between) <= reach * reach;
    }
    if (kind == Kind::Box && other.kind == Kind::Box) {
        return BoxesOverlap(*this, other);
    }
    return kind == Kind::Circle ? CircleTouchesBox(*this, other) : CircleTouchesBox(other, *this);
}

}  // namespace rr
