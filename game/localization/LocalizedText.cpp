#include "game/localization/LocalizedText.h"

#include "game/localization/LocalizationManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace rr {

void LocalizedText::Awake() {
    if (text == nullptr) {
        text = gameObject().GetComponent<Text>();
    }
}

void LocalizedText::OnEnable() {
    LocalizationManager::OnLanguageLoaded.Add(this, &LocalizedText::LoadData);
    // The first enabling comes before Start, which sets the label itself.
    if (hasStarted) {
        LoadData();
    }
}

void LocalizedText::Start() {
    hasStarted = true;
    if (text == nullptr) {
        engine().log.Warning("LocalizedText on \"" + gameObject().name + "\" has no label");
    }
    LoadData();
}

void LocalizedText::OnDisable() {
    LocalizationManager::OnLanguageLoaded.Remove(this, &LocalizedText::LoadData);
}

void LocalizedText::LoadData() {
    // Without a manager there is nothing to show; the label keeps what the scene gave it.
    if (text == nullptr || LocalizationManager::instance == nullptr) {
        return;
    }
    text->text = LocalizationManager::instance->GetLocalizedText(key);
}

}  // namespace rr
