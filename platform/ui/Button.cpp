#include "platform/ui/Button.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace rr {

namespace {

constexpr float kSunk = 0.94f;           // the face's size while pressed
constexpr float kBounceSeconds = 0.24f;  // from sunk, past full size and back

}  // namespace

float Button::PressScale() const {
    if (pressed) {
        return kSunk;
    }
    if (sinceClick >= kBounceSeconds) {
        return 1.0f;
    }
    // A damped swing: sunk at the click, a little over full size halfway, at rest at the end.
    float t = sinceClick / kBounceSeconds;
    return 1.0f - (1.0f - kSunk) * std::cos(6.2831853f * t) * (1.0f - t);
}

Image* Button::Graphic() const {
    return targetGraphic != nullptr ? targetGraphic : gameObject().GetComponent<Image>();
}

}  // namespace rr

namespace rr {

void Button::OnDisable() {
    pressed = false;
    sinceClick = 1.0f;
    engine().ui.Forget(*this);
}

}  // namespace rr
