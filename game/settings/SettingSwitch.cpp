/*
 * Runs an on/off switch whose stored value the subclasses supply. Start loads the value, a press
 * flips it, stores it, calls Pressed and redraws, and a language load redraws the label alone from
 * the status already held.
 */
#include "game/settings/SettingSwitch.h"

#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SwitchFace.h"
#include "platform/ui/Text.h"

namespace rr {

void SettingSwitch::OnEnable() {
    LocalizationManager::OnLanguageLoaded.Add(this, &SettingSwitch::RefreshLabel);
}

void SettingSwitch::OnDisable() {
    LocalizationManager::OnLanguageLoaded.Remove(this, &SettingSwitch::RefreshLabel);
}

void SettingSwitch::Start() {
    if (GameDataController* store = GameDataController::instance) {
        status = Stored(*store);
    }
    RefreshLabel();
}

void SettingSwitch::HandlePointerDown() {
    status = !status;
    if (GameDataController* store = GameDataController::instance) {
        Store(*store, status);
    }
    // Must follow Store: the vibration switch answers here through VibrationManager, which asks
    // the store whether vibration is on.
    Pressed(status);
    RefreshLabel();
}

void SettingSwitch::RefreshLabel() {
    if (SwitchFace* face = gameObject().GetComponent<SwitchFace>()) {
        face->Show(status);
    }
    Text* label = Label();
    if (label != nullptr && LocalizationManager::instance != nullptr) {
        // "ON" and "OFF" are lookup keys; the label shows their text in the current language.
        label->text = LocalizationManager::instance->GetLocalizedText(status ? "ON" : "OFF");
    }
}

}  // namespace rr
