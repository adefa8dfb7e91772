#include "platform/physics/ShapeCache.h"

#include <cstdint>
#include <cstring>

#include "platform/engine/Transform.h"

namespace rr {

namespace {

// Bit for bit: a value written again unchanged keeps the shape, and -0 or NaN never pass for another.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // std::bit_cast is missing from the browser build's library
    return bits;
}

template <typename T>
bool Same(const T& a, const T& b) {
    for (typename T::length_type i = 0; i < T::length(); ++i) {
        if (Bits(a[i]) != Bits(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ShapeCache::Refresh(const Transform& transform, const WorldShape::Source& source) {
    if (Unchanged(transform, source)) {
        return false;
    }
    shape = WorldShape::Place(transform, source);
    Remember(transform, source);
    return true;
}

bool ShapeCache::Unchanged(const Transform& transform, const WorldShape::Source& source) const {
    if (depth == 0 || made.kind != source.kind || made.hasDepth != source.hasDepth ||
        !Same(made.center, source.center) || !Same(made.size, source.size)) {
        return false;
    }
    const Transform* at = &transform;
    for (int i = 0; i < depth; ++i, at = at->parent()) {
        if (at == nullptr || !Same(levels[i].position, at->localPosition) ||
            !Same(levels[i].rotation, at->localRotation) || !Same(levels[i].scale, at->localScale)) {
            return false;
        }
    }
    return at == nullptr;
}

void ShapeCache::Remember(const Transform& transform, const WorldShape::Source& source) {
    made = source;
    depth = 0;
    int count = 0;
    for (const Transform* at = &transform; at != nullptr; at = at->parent(), ++count) {
        if (count == kLevels) {
            return;  // too deep: depth stays 0, so the next step places it again
        }
        levels[count] = {at->localPosition, at->localRotation, at->localScale};
    }
    depth = static_cast<std::uint8_t>(count);
}

}  // namespace rr
