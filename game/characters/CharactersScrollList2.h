#pragma once
// The menu's character panels and the character in the centre, which a run starts with. The menu
// shows the selected character's panel; browsing the others and buying them are added to this list.

#include <array>
#include <vector>

#include "game/characters/Character.h"
#include "game/characters/Characters.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class CharactersScrollListItem2;
class GameDataController;
class Play;

class CharactersScrollList2 : public Behaviour {
public:
    Play* play = nullptr;
    // The panels in position order; the centred one is the selected character's.
    std::vector<CharactersScrollListItem2*> items;
    std::array<Character, Characters::numberOfCharacters> characters;

    int GetSelectedCharacterIndex() const { return selectedIndex; }
    // The panel of that character, when the list shows it.
    CharactersScrollListItem2* ItemOf(int characterIndex) const;
    // Asks the centred panel to show its play hint.
    void ShowPlayIndicator();
    void GameStart();

protected:
    void Start() override;

private:
    CharactersScrollListItem2* CentreItem() const;

    GameDataController* gameDataController = nullptr;
    int selectedIndex = 0;
};

}  // namespace rr
