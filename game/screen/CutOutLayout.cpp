/*
 * Gives the scene adjusters their shared check and placement: they ask Applies first, then call
 * Fit for each control.
 */
#include "game/screen/CutOutLayout.h"

#include <string>

#include "game/screen/ScreenUtility.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace rr {

bool CutOutLayout::Applies(const ScreenUtility* screen, Log& log, const char* adjuster) {
    if (screen == nullptr) {
        log.Error(std::string(adjuster) + ": no screen service; the layout stays as built");
        return false;
    }
    return screen->isIPhoneX;
}

void CutOutLayout::Fit(RectTransform* rect, const Box& box) {
    if (rect == nullptr) {
        return;
    }
    rect->anchorMin = box.anchorMin;
    rect->anchorMax = box.anchorMax;
    rect->anchoredPosition = glm::vec2(0.0f);
    // sizeDelta is added to the area between the anchors, so zero leaves exactly that area:
    // elixirPanel becomes 30% of the parent's width and 6% of its height.
    rect->sizeDelta = glm::vec2(0.0f);
}

}  // namespace rr
