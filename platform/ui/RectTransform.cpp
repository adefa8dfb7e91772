/*
 * Turns anchors, pivot, offset and size into a rectangle, scaled about the pivot: stretched over a
 * parent 1000 wide with sizeDelta -100 and a centre pivot, it runs from 50 to 950.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace rr {

UiRect RectTransform::Place(const UiRect& parent) const {
    glm::vec2 low = parent.min + parent.size * anchorMin;
    glm::vec2 high = parent.min + parent.size * anchorMax;
    glm::vec2 size = (high - low) + sizeDelta;
    glm::vec2 pivotAt = low + (high - low) * pivot + anchoredPosition;
    glm::vec2 scale(transform().localScale.x, transform().localScale.y);
    size *= scale;
    return UiRect{pivotAt - size * pivot, size};
}

}  // namespace rr
