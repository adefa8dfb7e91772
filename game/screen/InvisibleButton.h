#pragma once
// A transparent touch area: a text element that never shows any text, so it draws nothing but still
// takes presses. Put it on a button's object to make an invisible hit area of the button's size.

#include "platform/ui/Text.h"

namespace rr {

class InvisibleButton : public Text {
public:
    InvisibleButton();
};

}  // namespace rr
