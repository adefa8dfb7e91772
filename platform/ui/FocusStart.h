#pragma once
// Marks a button as where the keyboard's focus starts on its screen or panel: the element a player
// would press first there. With several marked, the one nearest the middle of the screen wins (the
// centred character of the carousel); with none, the first button in drawing order.

#include "platform/engine/Component.h"

namespace rr {

class FocusStart : public Component {};

}  // namespace rr
