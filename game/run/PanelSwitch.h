#pragma once
// Opens or closes one of the game's panels and notes it in the trace, so a scripted run shows which
// panel the player saw and when.

namespace rr {

class GameObject;

class PanelSwitch {
public:
    // Does nothing for a missing panel or one already in that state.
    static void Set(GameObject* panel, bool active);
};

}  // namespace rr
