/*
 * Listens to the button's click only between OnEnable and OnDisable, and sends each flip through
 * SetIsOn, which updates the mark before raising the event.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace rr {

void Toggle::OnEnable() {
    if (Button* button = gameObject().GetComponent<Button>()) {
        button->onClick.Add(this, &Toggle::Flip);
    }
    if (checkmark != nullptr) {
        checkmark->SetActive(on);
    }
}

void Toggle::OnDisable() {
    if (Button* button = gameObject().GetComponent<Button>()) {
        button->onClick.Remove(this, &Toggle::Flip);
    }
}

void Toggle::SetIsOn(bool value) {
    // Compared before the write; an equal value refreshes the mark but raises nothing.
    bool changed = value != on;
    on = value;
    if (checkmark != nullptr) {
        checkmark->SetActive(on);
    }
    if (changed) {
        onValueChanged.Raise(on);
    }
}

}  // namespace rr
