/*
 * Starts a delayed unlock of character 0 when the store says this is a first opening. The flag is
 * cleared at the routine's end, so a routine cut short leaves it set for the next start.
 */
#include "game/characters/FirstOpenUnlock.h"

#include "game/characters/CharactersScrollList2.h"
#include "game/characters/CharactersScrollListItem2.h"
#include "game/progress/GameDataController.h"

namespace rr {

void FirstOpenUnlock::Start() {
    if (GameDataController::instance != nullptr && GameDataController::instance->GetFirstOpenStatus()) {
        StartRoutine("UnlockAfterDelay", UnlockAfterDelay());
    }
}

Routine FirstOpenUnlock::UnlockAfterDelay() {
    co_await WaitSeconds{delay};
    GameDataController* store = GameDataController::instance;
    if (store == nullptr) {
        co_return;
    }
    CharactersScrollListItem2* panel =
        charactersScrollList != nullptr ? charactersScrollList->ItemOf(0) : nullptr;
    std::vector<bool> unlocked = store->GetCharactersUnlockStatus();
    // The store is written directly only when no panel can do it; an empty status list has no
    // entry 0 to set.
    if (panel != nullptr) {
        panel->UnlockCharacter();
    } else if (!unlocked.empty()) {
        unlocked[0] = true;
        store->SetCharactersUnlockStatus(unlocked);
    }
    store->SetFirstOpenStatus(false);
}

}  // namespace rr
