/*
 * Turns a value into anchor positions: SetValue clamps and stores it, has Layout place the fill
 * and handle, and only then raises the event, so listeners see both up to date.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace rr {

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (current - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float v) {
    // Bounds are sorted because std::clamp needs low <= high: with bounds 10 and 0, 12 becomes 10.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    bool changed = v != current;
    current = v;
    Layout();
    if (changed) {
        onValueChanged.Raise(current);
    }
}

void Slider::Layout() {
    float t = NormalizedValue();
    if (fillRect != nullptr) {
        fillRect->anchorMin = {0.0f, 0.0f};
        fillRect->anchorMax = {t, 1.0f};
        fillRect->sizeDelta = {0.0f, 0.0f};
        fillRect->anchoredPosition = {0.0f, 0.0f};
    }
    if (handleRect != nullptr) {
        handleRect->anchorMin = {t, 0.0f};
        handleRect->anchorMax = {t, 1.0f};
    }
}

}  // namespace rr

namespace rr {

void Slider::OnDisable() {
    engine().ui.Forget(*this);
}

}  // namespace rr
