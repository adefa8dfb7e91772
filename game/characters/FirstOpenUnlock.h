#pragma once
// The welcome gift of a first opening: a second after the menu appears, the free starting character
// is unlocked and the first-open flag cleared, so a new player can start a run.

#include "platform/engine/Behaviour.h"

namespace rr {

class CharactersScrollList2;

class FirstOpenUnlock : public Behaviour {
public:
    float delay = 1.0f;
    // When the menu shows the free character's panel, the panel itself takes the unlock.
    CharactersScrollList2* charactersScrollList = nullptr;

protected:
    void Start() override;

private:
    Routine UnlockAfterDelay();
};

}  // namespace rr
