/*
 * Decides on waking whether the consent question is still open, and turns either button into one
 * stored answer. The panel's object stays active only while no answer is stored. Both buttons end
 * in Answer, which writes to the data store and hides the panel.
 */
#include "game/services/AdConsentController.h"

#include "game/characters/AssetManager.h"
#include "game/progress/GameDataController.h"
#include "platform/engine/Engine.h"
#include "platform/services/LinkSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

void AdConsentController::Awake() {
    gameDataController = GameDataController::instance;
    ToggleOkButton(false);
    // Without a data store the question counts as unanswered, so the panel still shows.
    bool answered = gameDataController != nullptr && gameDataController->IsAdConsentAnswered();
    if (!answered && AssetManager::instance != nullptr) {
        AssetManager::instance->LoadInterfaceKit();
    }
    // An address already set on the component wins; the settings file is read only when the panel
    // will show and has none.
    if (!answered && privacyAddress.empty()) {
        privacyAddress =
            LinkSettings::Load(engine().device.ReadOnlyDataFolder() / "settings.json", engine().log)
                .privacyPolicy;
    }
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
    Answer(true);
}

void AdConsentController::HandleNoThanksButtonClick() {
    Answer(false);
}

void AdConsentController::Answer(bool personalised) {
    if (gameDataController != nullptr) {
        // The choice is stored before the mark, so whoever sees the question as answered finds the
        // matching choice in place.
        gameDataController->SetAdConsentStatus(personalised);
        gameDataController->SetAdConsentAnswered();
    }
    gameObject().SetActive(false);
    engine().trace.Emit("panel", {{"name", gameObject().name}, {"active", false}});
}

void AdConsentController::HandlePrivacyLinkClick() {
    // The opener refuses anything but a web address; an empty one (a damaged setting) opens nothing.
    if (!privacyAddress.empty()) {
        engine().Links().OpenAddress(privacyAddress);
    }
}

}  // namespace rr
