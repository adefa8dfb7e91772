#pragma once
// Brings the options screen in and out through the menu's slide animation.

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class LanguageSettings;

class OptionsController : public Behaviour {
public:
    Animator* slideAnimation = nullptr;
    LanguageSettings* languageSettings = nullptr;

    // The options button.
    void SlideLeft();
    // The options screen's back button: closes the language list first when it is out.
    void SlideRight();
};

}  // namespace rr
