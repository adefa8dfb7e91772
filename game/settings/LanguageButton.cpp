/*
 * Runs one entry of the language list. Setup fills it in and ties it to its owner; a press on an
 * entry not in use marks it and raises OnLanguageChange, and every press closes the list.
 */
#include "game/settings/LanguageButton.h"

#include "game/settings/LanguageSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

std::string LanguageButton::DisplayName(const std::string& language) {
    return language == "ChineseSimplified" ? "Chinese" : language;
}

void LanguageButton::Setup(const std::string& name, bool isCurrent, LanguageSettings& owner) {
    language = name;
    if (langText != nullptr) {
        langText->text = DisplayName(name);
    }
    isCurrentLanguage = isCurrent;
    // Changes only the look when true, but also clears isCurrentLanguage when false.
    ShowLook(isCurrent);
    languageSettings = &owner;
}

void LanguageButton::ShowLook(bool chosen) {
    if (backgroundImage != nullptr) {
        backgroundImage->color = chosen ? selectedImage : normalImage;
    }
    for (GameObject* mark : {selectionIndicatorLeft, selectionIndicatorRight}) {
        if (mark != nullptr) {
            mark->SetActive(chosen);
        }
    }
    if (!chosen) {
        // Lets the owner release the former choice with one ShowLook(false), after which that
        // entry can be chosen again.
        isCurrentLanguage = false;
    }
}

void LanguageButton::ChangeLanguage() {
    if (!isCurrentLanguage) {
        isCurrentLanguage = true;
        ShowLook(true);
        OnLanguageChange.Raise(*this, language);
    }
    if (languageSettings != nullptr) {
        languageSettings->CloseLanguagePanel();
    }
}

}  // namespace rr
