#include "platform/ui/Button.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace rr {

Image* Button::Graphic() const {
    return targetGraphic != nullptr ? targetGraphic : gameObject().GetComponent<Image>();
}

}  // namespace rr

namespace rr {

void Button::OnDisable() {
    pressed = false;
    engine().ui.Forget(*this);
}

}  // namespace rr
