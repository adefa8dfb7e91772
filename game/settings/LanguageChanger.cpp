/*
 * Rewrites the listed labels each time the localization reports a loaded language. It listens only
 * between OnEnable and OnDisable, and looks each text up by the key of the LocalizedText on the
 * label's own object.
 */
#include "game/settings/LanguageChanger.h"

#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace rr {

void LanguageChanger::OnEnable() {
    LocalizationManager::OnLanguageLoaded.Add(this, &LanguageChanger::ChangeText);
}

void LanguageChanger::OnDisable() {
    // The event is static and not tied to this object, so the subscription has to be taken back
    // here.
    LocalizationManager::OnLanguageLoaded.Remove(this, &LanguageChanger::ChangeText);
}

void LanguageChanger::ChangeText() {
    LocalizationManager* localization = LocalizationManager::instance;
    if (localization == nullptr) {
        return;
    }
    for (Text* label : texts) {
        if (label == nullptr) {
            continue;
        }
        if (auto* localized = label->gameObject().GetComponent<LocalizedText>()) {
            label->text = localization->GetLocalizedText(localized->GetKey());
        }
    }
}

}  // namespace rr
