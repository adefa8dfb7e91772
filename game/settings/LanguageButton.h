#pragma once
// One entry of the language list: its name, and the chosen look (marks beside it) when it is the
// language in use.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class Image;
class LanguageSettings;
class Text;

class LanguageButton : public Behaviour {
public:
    Event<LanguageButton&, const std::string&> OnLanguageChange;
    Text* langText = nullptr;
    glm::vec4 selectedImage{1.0f, 0.78f, 0.22f, 1.0f};  // the chosen button's background tint
    glm::vec4 normalImage{0.97f, 0.95f, 0.88f, 1.0f};
    GameObject* selectionIndicatorLeft = nullptr;
    GameObject* selectionIndicatorRight = nullptr;
    Image* backgroundImage = nullptr;
    std::string language;
    bool isCurrentLanguage = false;
    LanguageSettings* languageSettings = nullptr;

    // "ChineseSimplified" is shown as "Chinese"; every other language by its name.
    static std::string DisplayName(const std::string& language);

    void Setup(const std::string& name, bool isCurrent, LanguageSettings& owner);
    // The button's handler.
    void ChangeLanguage();
    void ShowLook(bool chosen);
};

}  // namespace rr
