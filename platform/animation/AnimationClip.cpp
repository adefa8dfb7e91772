/*
 * Translates animated property names to enum values and back through one table, and works out a
 * track's value at a given time.
 */
#include "platform/animation/AnimationClip.h"

#include <array>

namespace rr {

namespace {

// Entry i names enum value i, so the order must follow AnimatedProperty exactly; a swapped pair
// would drive the wrong property.
constexpr std::array<std::string_view, kAnimatedPropertyCount> kNames = {
    "position.x", "position.y", "position.z", "scale.x", "scale.y", "scale.z",    "rotation.z", "color.r",
    "color.g",    "color.b",    "color.a",    "sprite",  "active",  "anchored.x", "anchored.y",
};

}  // namespace

// On an unknown name `out` is left untouched.
bool AnimatedPropertyFromName(std::string_view name, AnimatedProperty& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<AnimatedProperty>(i);
            return true;
        }
    }
    return false;
}

std::string_view AnimatedPropertyName(AnimatedProperty property) {
    auto index = static_cast<std::size_t>(property);
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

float AnimationTrack::Sample(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Between keys (0 s, 10) and (2 s, 20), time 0.5 gives t = 0.25 and so 12.5; a stepped track
    // stays at 10 until 2 s.
    bool stepped = property == AnimatedProperty::SpriteFrame || property == AnimatedProperty::Active;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& next = keys[i];
        if (time < next.time) {
            const Keyframe& prev = keys[i - 1];
            if (stepped || next.time <= prev.time) {
                return prev.value;
            }
            float t = (time - prev.time) / (next.time - prev.time);
            return prev.value + (next.value - prev.value) * t;
        }
    }
    return keys.back().value;
}

}  // namespace rr
