/*
 * Setup remembers the panel to unlock and writes the question; either button then hides this
 * object, and only confirming starts the remembered panel's ceremony.
 */
#include "game/characters/CharacterUnlockAlertController2.h"

#include <string>

#include "game/characters/CharactersScrollListItem2.h"
#include "game/localization/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace rr {

void CharacterUnlockAlertController2::Setup(CharactersScrollListItem2* item, std::int32_t cost) {
    // Kept before the text check, so confirming works without a message text too.
    selectedItem = item;
    if (messageText == nullptr) {
        return;
    }
    messageText->text = LocalizationManager::TextOf("unlockMsg") + " " + std::to_string(cost) + " " +
                        LocalizationManager::TextOf("elixirLower") + " ?";
}

void CharacterUnlockAlertController2::UnlockCharacter() {
    // Null when the centred panel carries no character item.
    if (selectedItem != nullptr) {
        selectedItem->StartUnlock();
    }
    gameObject().SetActive(false);
}

void CharacterUnlockAlertController2::CancelUnlock() {
    gameObject().SetActive(false);
}

}  // namespace rr
