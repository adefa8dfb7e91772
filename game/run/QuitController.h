#pragma once
// The back key opens the quit alert, and closes it again, when no panel over the menu answers it.

#include "platform/engine/Behaviour.h"

namespace rr {

class QuitController : public Behaviour {
public:
    GameObject* quitAlertPanel = nullptr;

protected:
    void Update() override;
};

}  // namespace rr
