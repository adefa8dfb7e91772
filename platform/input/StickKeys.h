#pragma once
// Turns a gamepad stick's two axes into the arrow keys, as the d-pad gives them: leaning past half
// way presses that side's key, coming back under a third lets it go, so a stick resting near the
// threshold does not chatter. Axis values as gamepads report them: -32768..32767, y pointing down.

#include <array>
#include <cstdint>

#include "platform/input/Input.h"

namespace rr {

class StickKeys {
public:
    static constexpr int kPress = 16384;
    static constexpr int kLetGo = 10923;

    // `axis` 0 is x, 1 is y; pushes the key changes it makes into `input`.
    void Feed(Input& input, int axis, std::int16_t value);

private:
    std::array<int, 2> leaning{};  // per axis: -1, 0 or 1, as its keys stand
};

}  // namespace rr
