#pragma once
// Placement of an interface element inside its parent's rectangle (the canvas for top-level
// elements): anchors as fractions of the parent, a pivot, an offset of the pivot from the anchors
// and a size added to the anchors' span. Units are the canvas's reference pixels, y up.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace rr {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 centre() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // The rectangle inside a parent rectangle; the object's local scale scales it about its pivot.
    UiRect Place(const UiRect& parent) const;

    // Fills the parent.
    void Stretch() {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        sizeDelta = glm::vec2(0.0f);
        anchoredPosition = glm::vec2(0.0f);
    }
};

}  // namespace rr
