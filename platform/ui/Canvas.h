#pragma once
// The root of an interface tree, drawn over the world in screen space. Its reference resolution
// scales the tree to the screen, matching width and height half-and-half, so layouts authored for
// 1080x1920 keep their proportions on other phones.
//
// A canvas inside another canvas's tree is a layer of its own: it is laid out like any element of
// that tree, at the outer canvas's scale, but drawn and hit-tested by its own sorting order, so a
// panel can lie over everything of a lower order whatever the order the scene was built in.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace rr {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per reference pixel on a screen of this size.
    float ScaleFactor(glm::vec2 screen) const;
    // The canvas rectangle in reference pixels (origin bottom left).
    UiRect Rect(glm::vec2 screen) const;
    // Where this canvas's tree is laid out (reference pixels) and at what scale: the whole screen for
    // an outermost canvas, its place inside the outer tree for a nested one.
    UiRect Area(glm::vec2 screen, float& scale) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rr
