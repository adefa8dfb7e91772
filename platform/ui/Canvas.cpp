/*
 * Works out the rectangle and scale that an interface tree is laid out at. A nested canvas climbs
 * its parents to the outermost canvas or the top object, which fixes the scale, and each
 * RectTransform on the way back down places its rectangle inside the one above. Canvases join the
 * interface's drawing list when they go on and leave it when they go off.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace rr {

namespace {

bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* at = object.parent(); at != nullptr; at = at->parent()) {
        if (at->GetComponent<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

// The rectangle an object's tree is laid out in, in the outermost canvas's reference pixels.
UiRect AreaOf(const GameObject& object, glm::vec2 screen, float& scale) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (object.parent() == nullptr || (canvas != nullptr && !HasCanvasAbove(object))) {
        if (canvas == nullptr) {
            scale = 1.0f;
            return UiRect{glm::vec2(0.0f), screen};
        }
        scale = canvas->ScaleFactor(screen);
        return canvas->Rect(screen);
    }
    UiRect parent = AreaOf(*object.parent(), screen, scale);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr ? rect->Place(parent) : parent;
}

}  // namespace

// Blends the two ratios as logarithms, so opposite changes cancel out: 2160x960 against 1080x1920
// gives 2 and 0.5, and a match of 0.5 gives a scale of 1.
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

UiRect Canvas::Area(glm::vec2 screen, float& scale) const {
    return AreaOf(gameObject(), screen, scale);
}

void Canvas::OnEnable() {
    engine().ui.Register(*this);
}

void Canvas::OnDisable() {
    engine().ui.Unregister(*this);
}

}  // namespace rr
