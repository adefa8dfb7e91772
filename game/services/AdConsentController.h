#pragma once
// The consent panel of the first scene: its switch enables the confirm button, and confirming
// stores the player's consent once and closes the panel for good. "No thanks" beside it answers
// no (ads that are not personalised) and closes it just as well: playing never needs a yes.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class Button;
class GameDataController;
class Image;
class Text;

class AdConsentController : public Behaviour {
public:
    Button* okButton = nullptr;
    Image* okButtonImage = nullptr;
    Text* okButtonText = nullptr;
    glm::vec4 buttonDisabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    glm::vec4 buttonNormalColor{1.0f};
    GameDataController* gameDataController = nullptr;
    // The privacy text the card links to; read from the settings (links.privacyPolicy) when unset.
    std::string privacyAddress;

    void HandleAdConsentToggle(bool value) { ToggleOkButton(value); }
    void ToggleOkButton(bool value);
    void HandleOkButtonClick();
    void HandleNoThanksButtonClick();
    void HandlePrivacyLinkClick();

protected:
    void Awake() override;

private:
    void Answer(bool personalised);
};

}  // namespace rr
