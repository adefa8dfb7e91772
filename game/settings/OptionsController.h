#pragma once
// Brings the options screen in and out through the menu's slide animation.

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;

class OptionsController : public Behaviour {
public:
    Animator* slideAnimation = nullptr;

    // The options button.
    void SlideLeft();
    // The options screen's back button.
    void SlideRight();
};

}  // namespace rr
