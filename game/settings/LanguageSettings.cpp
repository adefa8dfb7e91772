/*
 * Builds the list of languages and carries out a choice made in it. Start creates a button per
 * supported language and subscribes to it; a press comes back through HandleLanguageChange, which
 * moves the mark, loads the texts, stores the language and reports it. currentLanguageButton
 * remembers whose mark to clear next time. The panel methods only slide the list and keep
 * isLanguageListVisible, which the options screen's back button reads.
 */
#include "game/settings/LanguageSettings.h"

#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "game/services/AnalyticsManager.h"
#include "game/settings/LanguageButton.h"
#include "platform/animation/Animator.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Text.h"

namespace rr {

void LanguageSettings::Start() {
    analyticsManager = AnalyticsManager::instance;
    GameDataController* store = GameDataController::instance;
    // Without a store the list starts out with English marked.
    std::string current = store != nullptr ? std::string(LanguageName(store->GetLanguage())) : "English";
    if (currentLanguageText != nullptr) {
        currentLanguageText->text = LanguageButton::DisplayName(current);
    }
    // The subscriptions in OnEnable and OnDisable follow this list, so it must hold just the
    // buttons built below.
    languageButtons.clear();
    supportedLanguages = LocalizationManager::GetSupportedLanguagesAsString();
    if (languagePanel == nullptr || !languageButtonTemplate) {
        return;
    }
    for (const std::string& name : supportedLanguages) {
        GameObject& clone = engine().Instantiate(languageButtonTemplate, languagePanel);
        clone.name = name;
        auto* button = clone.GetComponent<LanguageButton>();
        if (button == nullptr) {
            continue;
        }
        // If the current language is not among the supported ones, this pointer stays as it was
        // and no entry is marked.
        if (name == current) {
            currentLanguageButton = button;
        }
        button->Setup(name, name == current, *this);
        languageButtons.push_back(button);
        // Subscribed here because OnEnable finds an empty list until the buttons exist.
        button->OnLanguageChange.Add(this, &LanguageSettings::HandleLanguageChange);
    }
}

// Restores, on a later enabling, what OnDisable took away; before Start has built the buttons the
// loop does nothing.
void LanguageSettings::OnEnable() {
    for (LanguageButton* button : languageButtons) {
        button->OnLanguageChange.Add(this, &LanguageSettings::HandleLanguageChange);
    }
}

void LanguageSettings::OnDisable() {
    for (LanguageButton* button : languageButtons) {
        button->OnLanguageChange.Remove(this, &LanguageSettings::HandleLanguageChange);
    }
}

void LanguageSettings::ShowLanguagePanel() {
    if (optionsAnimation != nullptr) {
        optionsAnimation->Play(Animator::StringToHash("LanguageListSlideLeftAnimation"), 0.0f);
    }
    isLanguageListVisible = true;
}

void LanguageSettings::CloseLanguagePanel() {
    if (optionsAnimation != nullptr) {
        optionsAnimation->Play(Animator::StringToHash("LanguageListSlideRightAnimation"), 0.0f);
    }
    isLanguageListVisible = false;
}

void LanguageSettings::HandleLanguageChange(LanguageButton& selectedLanguageButton,
                                            const std::string& selectedLanguage) {
    // The pressed button has already marked itself, so only a different former one loses its look;
    // clearing the same one would undo the choice.
    if (currentLanguageButton != nullptr && currentLanguageButton != &selectedLanguageButton) {
        currentLanguageButton->ShowLook(false);
    }
    currentLanguageButton = &selectedLanguageButton;
    SystemLanguage code = LanguageFromLocaleName(selectedLanguage);
    if (LocalizationManager::instance != nullptr) {
        LocalizationManager::instance->ChangeLanguage(code);
    }
    if (GameDataController* store = GameDataController::instance) {
        store->SetLanguage(code);
    }
    if (currentLanguageText != nullptr) {
        // The label takes the display name, while the report below keeps the language's own name,
        // such as ChineseSimplified.
        currentLanguageText->text = LanguageButton::DisplayName(selectedLanguage);
    }
    if (analyticsManager != nullptr) {
        analyticsManager->ReportDesignEvent(
            analyticsManager->FormatDesignEvent(AnalyticsEventType::LanguageChange, {selectedLanguage}));
    }
}

}  // namespace rr
