#pragma once
// The language choice of the options screen: the current language's name, and a list that slides in
// with a button per offered language. A choice loads its texts at once and is stored.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

namespace rr {

class AnalyticsManager;
class Animator;
class LanguageButton;
class Text;

class LanguageSettings : public Behaviour {
public:
    Text* currentLanguageText = nullptr;
    GameObject* languagePanel = nullptr;
    Template languageButtonTemplate;
    Animator* optionsAnimation = nullptr;  // slides the list in and out
    bool isLanguageListVisible = false;
    std::vector<std::string> supportedLanguages;
    LanguageButton* currentLanguageButton = nullptr;
    std::vector<LanguageButton*> languageButtons;
    AnalyticsManager* analyticsManager = nullptr;

    void ShowLanguagePanel();
    void CloseLanguagePanel();
    void HandleLanguageChange(LanguageButton& selectedLanguageButton, const std::string& selectedLanguage);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rr
