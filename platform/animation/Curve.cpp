/*
 * Evaluates a smooth curve through keyframes, working out the slopes from neighbouring keys on
 * each call instead of storing them.
 */
#include "platform/animation/Curve.h"

namespace rr {

namespace {

// An end key stands in for its missing neighbour. Keys (0, 0), (1, 5), (4, 8) give the middle one
// 8 / 4 = 2; a lone key gives 0.
float Slope(const std::vector<Keyframe>& keys, std::size_t i) {
    std::size_t before = i > 0 ? i - 1 : i;
    std::size_t after = i + 1 < keys.size() ? i + 1 : i;
    float span = keys[after].time - keys[before].time;
    return span > 0.0f ? (keys[after].value - keys[before].value) / span : 0.0f;
}

}  // namespace

float Curve::Evaluate(float at) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (at <= keys.front().time) {
        return keys.front().value;
    }
    if (at >= keys.back().time) {
        return keys.back().value;
    }
    // After this loop a.time < at <= b.time, so span is above zero even among keys with equal
    // times.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time < at) {
        ++i;
    }
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    float span = b.time - a.time;
    float t = (at - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    // Cubic Hermite between the two keys.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * Slope(keys, i) +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * Slope(keys, i + 1);
}

}  // namespace rr
