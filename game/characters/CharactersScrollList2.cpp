#include "game/characters/CharactersScrollList2.h"

#include "game/characters/CharactersScrollListItem2.h"
#include "game/progress/GameDataController.h"
#include "game/run/Play.h"
#include "platform/engine/Engine.h"

namespace rr {

void CharactersScrollList2::Start() {
    gameDataController = GameDataController::instance;
    if (gameDataController == nullptr) {
        engine().log.Error("CharactersScrollList2: no game data service; showing the first character");
    } else {
        std::vector<bool> unlocked = gameDataController->GetCharactersUnlockStatus();
        for (std::size_t i = 0; i < characters.size() && i < unlocked.size(); ++i) {
            characters[i].isUnlocked = unlocked[i];
        }
        selectedIndex = gameDataController->GetSelectedCharacterIndex();
        if (selectedIndex < 0 || selectedIndex >= Characters::numberOfCharacters) {
            engine().log.Error("CharactersScrollList2: stored character " + std::to_string(selectedIndex) +
                               " is outside the roster; showing the first");
            selectedIndex = 0;
        }
    }
    if (CharactersScrollListItem2* item = CentreItem()) {
        item->Setup(characters[static_cast<std::size_t>(selectedIndex)], selectedIndex, *this);
    }
}

CharactersScrollListItem2* CharactersScrollList2::CentreItem() const {
    return items.empty() ? nullptr : items.front();
}

CharactersScrollListItem2* CharactersScrollList2::ItemOf(int characterIndex) const {
    for (CharactersScrollListItem2* item : items) {
        if (item != nullptr && item->characterIndex == characterIndex && item->charactersScrollList == this) {
            return item;
        }
    }
    return nullptr;
}

void CharactersScrollList2::ShowPlayIndicator() {
    if (CharactersScrollListItem2* item = CentreItem()) {
        item->ShowPlayIndicator();
    }
}

void CharactersScrollList2::GameStart() {
    if (play != nullptr) {
        play->GameStart();
    }
}

}  // namespace rr
