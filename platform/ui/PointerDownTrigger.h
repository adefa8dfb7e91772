#pragma once
// Raises onPointerDown when a press begins on its element or a child of it that takes presses, unless
// a button or slider on the way takes the press first (the innermost taker wins).

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace rr {

class PointerDownTrigger : public Component {
public:
    Event<> onPointerDown;
};

}  // namespace rr
