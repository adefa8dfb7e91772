/*
 * Plays the slides of the options screen. Back undoes one layer per press: with the language list
 * out, the first press closes the list and the second slides the options away.
 */
#include "game/settings/OptionsController.h"

#include "game/settings/LanguageSettings.h"
#include "platform/animation/Animator.h"

namespace rr {

void OptionsController::SlideLeft() {
    if (slideAnimation != nullptr) {
        slideAnimation->Play(Animator::StringToHash("OptionsSlideLeftAnimation"), 0.0f);
    }
}

void OptionsController::SlideRight() {
    if (languageSettings != nullptr && languageSettings->isLanguageListVisible) {
        languageSettings->CloseLanguagePanel();
        return;
    }
    if (slideAnimation != nullptr) {
        slideAnimation->Play(Animator::StringToHash("OptionsSlideRightAnimation"), 0.0f);
    }
}

}  // namespace rr
