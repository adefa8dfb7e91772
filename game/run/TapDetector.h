#pragma once
// A press anywhere on the character area that is not the character itself: the centred character
// shows its play hint, telling the player where to tap.

#include "platform/engine/Behaviour.h"

namespace rr {

class CharactersScrollList2;

class TapDetector : public Behaviour {
public:
    CharactersScrollList2* charactersScrollList2 = nullptr;

    void HandlePointerDown();
};

}  // namespace rr
