#include "game/screen/CutOutLayout.h"

#include "platform/ui/RectTransform.h"

namespace rr {

void CutOutLayout::Fit(RectTransform* rect, const Box& box) {
    if (rect == nullptr) {
        return;
    }
    rect->anchorMin = box.anchorMin;
    rect->anchorMax = box.anchorMax;
    rect->anchoredPosition = glm::vec2(0.0f);
    rect->sizeDelta = glm::vec2(0.0f);
}

}  // namespace rr
