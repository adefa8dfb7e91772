#include "game/characters/ShopElixirUI.h"

#include <string>

#include "game/progress/GameDataController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace rr {

void ShopElixirUI::OnEnable() {
    gameDataController = GameDataController::instance;
    if (gameDataController != nullptr) {
        gameDataController->OnElixirUpdate.Add(this, &ShopElixirUI::SetElixirText);
    }
    // Also each time the shop slides in: the balance may have changed while it was out.
    SetElixirText();
}

void ShopElixirUI::OnDisable() {
    if (gameDataController != nullptr) {
        gameDataController->OnElixirUpdate.Remove(this, &ShopElixirUI::SetElixirText);
    }
}

void ShopElixirUI::SetElixirText() {
    if (gameDataController == nullptr) {
        return;
    }
    if (elixirText != nullptr) {
        elixirText->text = std::to_string(gameDataController->GetElixir());
    }
    // The shop raises the same message on the same change; whichever comes first empties the
    // amount, so it shows once.
    if (elixirBoughtMessage != nullptr && gameDataController->GetElixirBought() > 0) {
        if (elixirBoughtMessage->activeSelf()) {
            elixirBoughtMessage->SetActive(false);
        }
        elixirBoughtMessage->SetActive(true);
    }
}

}  // namespace rr
