#include "game/characters/FirstOpenUnlock.h"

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
    std::vector<bool> unlocked = store->GetCharactersUnlockStatus();
    if (!unlocked.empty()) {
        unlocked[0] = true;
        store->SetCharactersUnlockStatus(unlocked);
    }
    store->SetFirstOpenStatus(false);
}

}  // namespace rr
