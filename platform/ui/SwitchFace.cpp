#include "platform/ui/SwitchFace.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void SwitchFace::Show(bool on) {
    showsOn = on;
    if (track != nullptr) {
        track->sprite = on ? onSprite : offSprite;
        track->frame = nullptr;  // looked up again by the new name
    }
    if (word != nullptr) {
        // The knob covers a little under half of the track at its end.
        word->anchorMin = {on ? 0.06f : 0.40f, 0.0f};
        word->anchorMax = {on ? 0.60f : 0.94f, 1.0f};
        word->sizeDelta = {0.0f, 0.0f};
        word->anchoredPosition = {0.0f, 0.0f};
    }
}

}  // namespace rr
