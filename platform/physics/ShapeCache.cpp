#include "platform/physics/ShapeCache.h"

#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace rr {

namespace {

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // std::bit_cast is missing from the browser build's library
    return bits;
}

// Zero when every component has the remembered bits; each read once, without branches, as this runs
// for every collider each step.
template <typename T, std::size_t N>
std::uint32_t Differ(const std::array<std::uint32_t, N>& bits, const T& value) {
    static_assert(N == static_cast<std::size_t>(T::length()));
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < N; ++i) {
        differ |= bits[i] ^ Bits(value[static_cast<typename T::length_type>(i)]);
    }
    return differ;
}

template <typename T, std::size_t N>
void Keep(std::array<std::uint32_t, N>& bits, const T& value) {
    static_assert(N == static_cast<std::size_t>(T::length()));
    for (std::size_t i = 0; i < N; ++i) {
        bits[i] = Bits(value[static_cast<typename T::length_type>(i)]);
    }
}

// The object's parent's transform, from the headers: this too runs for every collider each step.
const Transform* ParentOf(const Transform& transform) {
    const GameObject* parent = transform.gameObject().parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

}  // namespace

bool ShapeCache::Refresh(const Transform& transform, const WorldShape::Source& source, WorldShape& shape) {
    if (Unchanged(transform, source)) {
        return false;
    }
    shape = WorldShape::Place(transform, source);
    Remember(transform, source);
    return true;
}

bool ShapeCache::Unchanged(const Transform& transform, const WorldShape::Source& source) const {
    if (depth == 0 || kind != source.kind || hasDepth != source.hasDepth ||
        (Differ(center, source.center) | Differ(size, source.size)) != 0) {
        return false;
    }
    const Transform* at = &transform;
    for (int i = 0; i < depth; ++i, at = ParentOf(*at)) {
        if (at == nullptr) {
            return false;
        }
        const Level& level = levels[i];
        if ((Differ(level.position, at->localPosition) | Differ(level.rotation, at->localRotation) |
             Differ(level.scale, at->localScale)) != 0) {
            return false;
        }
    }
    return at == nullptr;
}

void ShapeCache::Remember(const Transform& transform, const WorldShape::Source& source) {
    kind = source.kind;
    hasDepth = source.hasDepth;
    Keep(center, source.center);
    Keep(size, source.size);
    depth = 0;
    int count = 0;
    for (const Transform* at = &transform; at != nullptr; at = ParentOf(*at), ++count) {
        if (count == kLevels) {
            return;  // too deep: depth stays 0, so the next step places it again
        }
        Level& level = levels[count];
        Keep(level.position, at->localPosition);
        Keep(level.rotation, at->localRotation);
        Keep(level.scale, at->localScale);
    }
    depth = static_cast<std::uint8_t>(count);
}

}  // namespace rr
