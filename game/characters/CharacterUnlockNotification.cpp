/*
 * Start decides once, from the stored elixir, reminder status and unlock count, whether to run the
 * delayed ShowPanel. The panel's buttons then either load the menu or mark the reminder as
 * dismissed. The status goes from NotShown to Show as the panel opens, and to Shown on cancelling.
 */
#include "game/characters/CharacterUnlockNotification.h"

#include "game/characters/Characters.h"
#include "game/progress/GameDataController.h"
#include "game/run/SceneController.h"
#include "platform/engine/GameObject.h"

namespace rr {

void CharacterUnlockNotification::Start() {
    gameDataController = GameDataController::instance;
    sceneController = SceneController::instance;
    if (gameDataController == nullptr) {
        return;
    }
    // The elixir limit is exclusive: 64 gives no reminder, 65 does. The number of unlocked
    // characters must be below 13 - 1 = 12.
    if (gameDataController->GetElixir() > kElixirAbove &&
        gameDataController->GetCharacterUnlockNotificationStatus() ==
            CharacterUnlockNotificationStatus::NotShown &&
        gameDataController->GetNumberOfUnlockedCharacters() < Characters::numberOfCharacters - 1) {
        StartRoutine("ShowPanel", ShowPanel());
    }
}

Routine CharacterUnlockNotification::ShowPanel() {
    co_await WaitSeconds{2.0};
    // Once the status has left NotShown, the check in Start fails, whichever button is pressed.
    gameDataController->SetCharacterUnlockNotificationStatus(CharacterUnlockNotificationStatus::Show);
    if (characterUnlockNotifPanel != nullptr) {
        characterUnlockNotifPanel->SetActive(true);
    }
}

void CharacterUnlockNotification::HandleOkClick() {
    if (characterUnlockNotifPanel != nullptr) {
        characterUnlockNotifPanel->SetActive(false);
    }
    if (sceneController != nullptr) {
        sceneController->LoadSceneByName("MainMenu");
    }
}

void CharacterUnlockNotification::HandleCancelClick() {
    if (gameDataController != nullptr) {
        gameDataController->SetCharacterUnlockNotificationStatus(CharacterUnlockNotificationStatus::Shown);
    }
    if (characterUnlockNotifPanel != nullptr) {
        characterUnlockNotifPanel->SetActive(false);
    }
}

}  // namespace rr
