#pragma once
// A bunch of lily leaves drifting in the stream: scenery the player pushes aside. Its parts keep the
// places they had at the first placement, and every reuse from the pool puts them back there, so a
// bunch scattered earlier comes back whole. Once it is `removalDistance` below the view's lower edge
// it raises OnNotVisible (the spawner takes it back).

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class Camera;
class ScreenUtility;
class Transform;

class LilyBunch : public Behaviour {
public:
    float removalDistance = 4.0f;
    Event<LilyBunch&> OnNotVisible;

    Camera* mainCam = nullptr;
    ScreenUtility* screenUtility = nullptr;
    // Every sprite part (the bunch's own and its descendants') and its place in its parent.
    std::vector<Transform*> childTransforms;
    std::vector<glm::vec3> childPositions;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    bool recorded = false;
};

}  // namespace rr
