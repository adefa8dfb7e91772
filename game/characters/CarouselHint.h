#pragma once
// The words under the carousel say what a tap on the centred panel does: "Tap to start" for a
// character the player owns (and for the tutorial's entry), the price for a locked one ("Unlock for
// 250 elixir"), or "Locked" for one that no elixir buys. Rewritten only when the centred panel, its
// lock or the language changes, so a steady menu frame builds no text.

#include "platform/engine/Behaviour.h"

namespace rr {

class CharactersScrollList2;
class Text;

class CarouselHint : public Behaviour {
public:
    CharactersScrollList2* charactersScrollList2 = nullptr;
    Text* hintText = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MarkStale() { stale = true; }
    void Refresh(int index, int state);

    int shownIndex = -1;
    int shownState = -1;
    bool stale = true;
};

}  // namespace rr
