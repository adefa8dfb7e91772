#pragma once
// A key that presses this button while it could take a tap (on the topmost layer, uncovered), as
// the tutorial's "tap the right half" area answers Right. The key is this button's alone then: it
// does not also move the focus or steer. A button with a shortcut is not one the focus stops on.

#include "platform/engine/Component.h"
#include "platform/input/InputEvent.h"

namespace rr {

class KeyShortcut : public Component {
public:
    Key key = Key::Confirm;
};

}  // namespace rr
