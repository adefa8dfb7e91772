/*
 * Pins each active child's top centre below the element's top edge, recomputed every frame;
 * inactive children take no room.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void VerticalLayout::LateUpdate() {
    float y = -top;
    for (const auto& child : gameObject().Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr || !child->activeSelf()) {
            continue;
        }
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        rect->anchoredPosition = {0.0f, y};
        // With top 0 and spacing 12, a first child 100 high puts the second at -112.
        y -= rect->sizeDelta.y + spacing;
    }
}

}  // namespace rr
