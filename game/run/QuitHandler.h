#pragma once
// The quit alert's two answers.

#include "platform/engine/Behaviour.h"

namespace rr {

class QuitHandler : public Behaviour {
public:
    void Quit();
    void Cancel();
};

}  // namespace rr
