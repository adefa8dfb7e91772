#pragma once
// A value along one input through keys joined smoothly: each key's slope is that of the line through
// its neighbours (the end keys use their one neighbour), and before the first or after the last key
// the curve holds the end value.

#include <vector>

#include "platform/animation/AnimationClip.h"

namespace rr {

struct Curve {
    std::vector<Keyframe> keys;  // ascending time

    float Evaluate(float at) const;
};

}  // namespace rr
