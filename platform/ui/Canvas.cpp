#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace rr {

float Canvas::ScaleFactor(glm::vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1.0f;
    }
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

UiRect Canvas::Rect(glm::vec2 screen) const {
    float scale = ScaleFactor(screen);
    return UiRect{glm::vec2(0.0f), screen / scale};
}

void Canvas::OnEnable() {
    engine().ui.Register(*this);
}

void Canvas::OnDisable() {
    engine().ui.Unregister(*this);
}

}  // namespace rr
