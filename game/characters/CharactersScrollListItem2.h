#pragma once
// One character panel of the menu: the picture (a silhouette while the character is locked), the
// padlock over a character for sale, and the play hint over one the player owns.

#include "game/characters/Character.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class CharactersScrollList2;
class GameObject;

class CharactersScrollListItem2 : public Behaviour {
public:
    GameObject* characterButtonObject = nullptr;
    GameObject* lockIndicatorObject = nullptr;
    GameObject* playIndicatorObject = nullptr;
    std::string lockSprite = "Padlock";
    std::string priceSprite = "PriceTag";

    Character character;
    CharactersScrollList2* charactersScrollList = nullptr;
    int characterIndex = 0;

    // Binds the panel to its character: the picture (a silhouette while locked) and the padlock.
    void Setup(const Character& record, int index, CharactersScrollList2& list);
    // The player owns the character from now on: stored, and shown in colour without the padlock.
    void UnlockCharacter();
    // The hint shows only over an owned character, and a showing hint is not restarted.
    void ShowPlayIndicator();
    void HidePlayIndicator();
};

}  // namespace rr
