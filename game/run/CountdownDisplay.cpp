/*
 * Counts from the given number down to 1, hiding the label after each; 3 takes three seconds, and
 * a start below 1 finishes without waiting.
 */
#include "game/run/CountdownDisplay.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace rr {

Routine CountdownDisplay::Show(Text* text, int from) {
    for (int i = from; i >= 1; --i) {
        if (text != nullptr) {
            text->text = std::to_string(i);
            text->gameObject().SetActive(true);
        }
        co_await WaitRealSeconds{1.0};
        if (text != nullptr) {
            text->gameObject().SetActive(false);
        }
    }
}

}  // namespace rr
