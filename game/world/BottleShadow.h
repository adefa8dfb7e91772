#pragma once
// A floating object whose shadow and light must not turn or scale with it: the children are moved to
// the scene's top level at start and follow the object at the offsets they had then. A child tagged
// "Light" keeps its own rotation; the others (the shadow) turn with the object. Switching the object
// on or off switches them too. The detached children are
// top-level objects of the scene from then on and go with it; they are made after the object, so a
// scene's teardown reaches the object first. `children` may have no more entries than `offset`.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class BottleShadow : public Behaviour {
public:
    BottleShadow() : offset(2, glm::vec3(0.0f)) {}

    std::vector<GameObject*> children;
    std::vector<glm::vec3> offset;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace rr
