#pragma once
// The main menu's background decoration: at start one element of `bgElements`, drawn uniformly, is
// switched on; the others keep the state the scene gave them.

#include <vector>

#include "platform/engine/Behaviour.h"

namespace rr {

class MenuBackgroundElementsController : public Behaviour {
public:
    std::vector<GameObject*> bgElements;

protected:
    void Start() override;
};

}  // namespace rr
