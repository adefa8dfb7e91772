#pragma once
// The menu's carousel of characters: one round panel per character in a snapping row, the centred
// one at full size and its neighbours smaller. It starts at the selected character, runs the welcome
// unlock on a first opening, and opens the unlock or go-to-shop alert for a locked one.

#include <array>
#include <cstdint>

#include "game/characters/Character.h"
#include "game/characters/Characters.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

namespace rr {

class CharacterUnlockAlertController2;
class CharactersScrollListItem2;
class GameDataController;
class Play;
class RectTransform;
class ScrollSnap;

class CharactersScrollList2 : public Behaviour {
public:
    Template characterItem;  // one panel; carries a CharactersScrollListItem2
    // The tutorial's entry, the last panel after the characters, so panel positions stay character
    // indices; none when empty.
    Template tutorialItem;
    ScrollSnap* scrollSnap = nullptr;
    Play* play = nullptr;
    GameObject* goToShopPanel = nullptr;
    GameObject* characterUnlockAlertPanel = nullptr;
    RectTransform* outerCircleRectTransform = nullptr;
    std::array<Character, Characters::numberOfCharacters> characters;
    bool isUnlocking = false;
    float itemSize = 0.0f;
    float outerCircleAdditionalSize = 37.5f;
    bool isSelecting = false;
    float welcomeDelay = 1.0f;  // game seconds before the free character's welcome unlock

    int GetSelectedCharacterIndex() const;
    void ShowPlayIndicator();
    void GameStart();
    void ShowGoToShopAlertPanel();
    void ShowCharacterUnlockAlertPanel(std::int32_t cost);
    void HandlePanelSelecting();
    void HandlePanelSelected();

    CharactersScrollListItem2* ItemAt(int position) const;

protected:
    void Start() override;

private:
    Routine WelcomeUnlock();

    GameDataController* gameDataController = nullptr;
};

}  // namespace rr
