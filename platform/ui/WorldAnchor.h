#pragma once
// Holds an interface element over a point of the world: each frame, before drawing, its anchors move
// to where the main camera sees the target. Its content shows only while the target is active.

#include "platform/engine/Behaviour.h"

namespace rr {

class Transform;

class WorldAnchor : public Behaviour {
public:
    Transform* target = nullptr;
    GameObject* content = nullptr;  // a child, shown while the target is active

protected:
    void LateUpdate() override;
};

}  // namespace rr
