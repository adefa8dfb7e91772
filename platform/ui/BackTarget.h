#pragma once
// What the back key (Escape, a gamepad's B) does while this element is the topmost one on screen that
// answers it: it presses `button` as a tap would. Without a button, or with one that is switched off
// or not interactable, the key stops here and does nothing, so a panel that must be answered keeps it
// from reaching what lies beneath. Only one element answers each press.

#include "platform/engine/Component.h"

namespace rr {

class Button;

class BackTarget : public Component {
public:
    Button* button = nullptr;
};

}  // namespace rr
