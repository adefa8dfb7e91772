#pragma once
// Stacks the element's children from the top down, centred, each at its own height with a gap
// between them; children added later take their place at the next frame.

#include "platform/engine/Behaviour.h"

namespace rr {

class VerticalLayout : public Behaviour {
public:
    float spacing = 12.0f;  // reference pixels
    float top = 0.0f;       // reference pixels below the element's top edge

protected:
    void LateUpdate() override;
};

}  // namespace rr
