#include "game/world/LilyBunch.h"

#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

void LilyBunch::Start() {
    mainCam = Camera::main(engine());
    screenUtility = ScreenUtility::instance;
    std::vector<SpriteRenderer*> parts;
    gameObject().GetComponentsInChildren(parts, true);
    childTransforms.clear();
    childPositions.clear();
    for (SpriteRenderer* part : parts) {
        childTransforms.push_back(&part->transform());
        // Each part's place in its own parent: for the leaves, children of the bunch, that is their
        // place relative to the bunch.
        childPositions.push_back(part->transform().localPosition);
    }
    recorded = true;
}

void LilyBunch::OnEnable() {
    if (!recorded) {
        return;
    }
    for (std::size_t i = 0; i < childTransforms.size(); ++i) {
        childTransforms[i]->localPosition = childPositions[i];
    }
}

void LilyBunch::Update() {
    if (mainCam == nullptr || screenUtility == nullptr) {
        return;
    }
    float lowerEdge = mainCam->transform().position().y - screenUtility->currentHalfHeight;
    if (transform().position().y <= lowerEdge - removalDistance) {
        OnNotVisible.Raise(*this);
    }
}

}  // namespace rr
