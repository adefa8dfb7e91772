#pragma once
// A pressable element: tints its image while pressed or disabled and raises onClick when a press
// that began on it ends on it. Its face sinks a little while pressed and springs back past its size
// after a click (drawn only: where it takes presses never changes).

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace rr {

class Image;

class Button : public Component {
public:
    bool interactable = true;
    Image* targetGraphic = nullptr;  // own Image when unset
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Off for a button that plays sounds of its own when pressed; the interface's click is then left out.
    bool clickSound = true;
    Event<> onClick;

    // How much the face is drawn scaled about its centre now.
    float PressScale() const;

    bool isPressed() const { return pressed; }
    // The tint the image is drawn with now.
    glm::vec4 CurrentTint() const {
        return !interactable ? disabledColor : pressed ? pressedColor : normalColor;
    }
    Image* Graphic() const;

protected:
    void OnDisable() override;

private:
    friend class InterfaceSystem;
    bool pressed = false;
    float sinceClick = 1.0f;  // real seconds since the last click, while the bounce plays
};

}  // namespace rr
