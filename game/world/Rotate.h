#pragma once
// Turns its object clockwise (as the camera sees it) at a steady speed of game-clock time.

#include "platform/engine/Behaviour.h"

namespace rr {

class Rotate : public Behaviour {
public:
    float rotationSpeed = 90.0f;  // degrees per second

protected:
    void Update() override;
};

}  // namespace rr
