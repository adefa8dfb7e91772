#pragma once
// Drives the backend demo scene: loads the packages, then gives each named sprite renderer of the
// scene its picture and starts its animation. Used to look at the art and to test the backend.

#include "platform/engine/Behaviour.h"

namespace rr {

class DemoShowcase : public Behaviour {
public:
    bool loaded = false;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace rr
