#pragma once
// A pressable element: tints its image while pressed or disabled and raises onClick when a press
// that began on it ends on it.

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
    Event<> onClick;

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
};

}  // namespace rr
