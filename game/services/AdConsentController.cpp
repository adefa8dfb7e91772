/*
 * Shows the panel while the stored consent flag is unset and lets the player confirm only with the
 * switch on. Confirming stores true and hides the panel; AdManager polls the same flag, so that
 * write is what lets its waiting set-up go on.
 */
#include "game/services/AdConsentController.h"

#include "game/progress/GameDataController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

void AdConsentController::Awake() {
    gameDataController = GameDataController::instance;
    // The switch has not been touched yet, so the button starts disabled and tinted to match.
    ToggleOkButton(false);
    // Without a data store the question counts as unanswered.
    bool answered = gameDataController != nullptr && gameDataController->GetAdConsentStatus();
    gameObject().SetActive(!answered);
    engine().trace.Emit("panel", {{"name", gameObject().name}, {"active", !answered}});
}

void AdConsentController::ToggleOkButton(bool value) {
    if (okButton != nullptr) {
        okButton->interactable = value;
    }
    const glm::vec4& tint = value ? buttonNormalColor : buttonDisabledColor;
    if (okButtonImage != nullptr) {
        okButtonImage->color = tint;
    }
    if (okButtonText != nullptr) {
        okButtonText->color = tint;
    }
}

void AdConsentController::HandleOkButtonClick() {
    if (gameDataController != nullptr) {
        gameDataController->SetAdConsentStatus(true);
    }
    gameObject().SetActive(false);
    engine().trace.Emit("panel", {{"name", gameObject().name}, {"active", false}});
}

}  // namespace rr
