#pragma once
// One raw input event, as a backend, a script or the bot pushes it. Positions are in pixels with the
// origin at the bottom left of the screen (y up), as the game reads them.

#include <glm/glm.hpp>

namespace rr {

enum class Key { Back, Left, Right, Confirm };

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
