/*
 * Compares each stick reading with the axis's stored lean and pushes key events only when it
 * changes.
 */
#include "platform/input/StickKeys.h"

#include <cstdlib>

namespace rr {

namespace {

Key KeyOf(int axis, int side) {
    return axis == 0 ? (side < 0 ? Key::Left : Key::Right) : (side < 0 ? Key::Up : Key::Down);
}

}  // namespace

void StickKeys::Feed(Input& input, int axis, std::int16_t value) {
    if (axis < 0 || axis > 1) {
        return;
    }
    int& was = leaning[static_cast<std::size_t>(axis)];
    // Between the thresholds the lean is kept: 12000 neither presses nor releases.
    int now = value >= kPress ? 1 : value <= -kPress ? -1 : was;
    if (was != 0 && std::abs(static_cast<int>(value)) < kLetGo) {
        now = 0;
    }
    if (now == was) {
        return;
    }
    if (was != 0) {
        // A jump from -20000 to 20000 on x releases Left before pressing Right.
        input.Push(InputEvent{InputEvent::Type::KeyUp, {}, 0, KeyOf(axis, was)});
    }
    if (now != 0) {
        input.Push(InputEvent{InputEvent::Type::KeyDown, {}, 0, KeyOf(axis, now)});
    }
    was = now;
}

}  // namespace rr
