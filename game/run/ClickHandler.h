#pragma once
// A notice that closes itself after a few seconds of real time (so also while the game is frozen),
// or at once when tapped.

#include "platform/engine/Behaviour.h"

namespace rr {

class ClickHandler : public Behaviour {
public:
    float aliveTime = 3.0f;

    void HandleClick();

protected:
    void OnEnable() override;

private:
    Routine WaitAndDisable();
};

}  // namespace rr
