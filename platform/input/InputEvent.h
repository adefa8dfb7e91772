#pragma once
// One raw input event, as a backend, a script or the bot pushes it. Positions are in pixels with the
// origin at the bottom left of the screen (y up), as the game reads them.

#include <glm/glm.hpp>

namespace rr {

// Left and Right steer the lanes in a run and move the interface's focus elsewhere; Up, Down, Next
// (Tab) and Previous (Shift+Tab) move the focus; Confirm (Enter, Space, a gamepad's A) presses the
// focused element. New keys go at the end: recordings store a key by its number.
enum class Key { Back, Left, Right, Confirm, Up, Down, Next, Previous };
inline constexpr int kKeyCount = 8;

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp
    };

    Type type = Type::PointerDown;
    glm::vec2 position{0.0f};
    int fingerId = 0;
    Key key = Key::Back;
};

}  // namespace rr
