#pragma once
// An animation clip: a length, a loop flag, tracks that drive one property of the animated object or
// of a descendant (by slash-separated child path, "" for the object itself), and named events that
// call the handler of that name on the animated object's behaviours.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/SpriteFrame.h"

namespace rr {

enum class AnimatedProperty : std::uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationZ,  // degrees about the view axis
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    SpriteFrame,  // index into the clip's sprites; stepped
    Active,       // 0 or 1; stepped
    AnchoredX,    // an interface element's offset from its anchors, in reference pixels
    AnchoredY,
};
inline constexpr std::uint8_t kAnimatedPropertyCount = 15;

// "position.x", "scale.y", "rotation.z", "color.a", "sprite", "active", "anchored.y"; false for
// other names.
bool AnimatedPropertyFromName(std::string_view name, AnimatedProperty& out);
std::string_view AnimatedPropertyName(AnimatedProperty property);

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // ascending time

    // Linear between keys (stepped for sprite frames and the active flag), held past the ends.
    float Sample(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // ascending time
    std::vector<SpriteFrameRef> sprites;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace rr
