#pragma once
// How an on/off switch looks: its picture shows the knob at the right end when on and at the left when
// off, and its word moves to the side the knob leaves free, so the two states differ by shape and
// place as well as by colour. Whoever owns the switch's value calls Show.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class Image;
class RectTransform;

class SwitchFace : public Component {
public:
    Image* track = nullptr;
    RectTransform* word = nullptr;  // the ON/OFF label's placement
    std::string onSprite;
    std::string offSprite;

    void Show(bool on);
    bool ShowsOn() const { return showsOn; }

private:
    bool showsOn = false;
};

}  // namespace rr
