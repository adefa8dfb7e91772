/*
 * Turns the store's amount of unannounced elixir into a message when the object is enabled, then
 * sets that amount to 0. Closing deactivates the object and asks the store to animate the counter.
 */
#include "game/characters/ElixirBoughtMessage.h"

#include <string>

#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace rr {

void ElixirBoughtMessage::OnEnable() {
    gameDataController = GameDataController::instance;
    if (gameDataController == nullptr) {
        return;
    }
    std::int32_t bought = gameDataController->GetElixirBought();
    if (messageText != nullptr) {
        messageText->text = LocalizationManager::TextOf("elixAdd") + "\n" + std::to_string(bought) + " " +
                            LocalizationManager::TextOf("elixirLower") + "!";
    }
    // bought keeps the amount for the trace below, while the store is cleared so the next enabling
    // does not announce it again.
    gameDataController->SetElixirBought(0);
    engine().trace.Emit("panel", {{"name", gameObject().name}, {"active", true}, {"elixir", bought}});
}

void ElixirBoughtMessage::CloseMessage() {
    gameObject().SetActive(false);
    engine().trace.Emit("panel", {{"name", gameObject().name}, {"active", false}});
    if (gameDataController != nullptr) {
        gameDataController->AnimateElixirUI();
    }
}

}  // namespace rr
