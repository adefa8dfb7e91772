#pragma once
// The consent panel of the first scene: its switch enables the confirm button, and confirming
// stores the player's consent once and closes the panel for good.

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

    void HandleAdConsentToggle(bool value) { ToggleOkButton(value); }
    void ToggleOkButton(bool value);
    void HandleOkButtonClick();

protected:
    void Awake() override;
};

}  // namespace rr
