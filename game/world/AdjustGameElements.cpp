#include "game/world/AdjustGameElements.h"

#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/SphereCollider.h"

namespace rr {

namespace {
// How much lower the elixir counter sits on phones with a cut-out at the top edge.
constexpr float kCutOutDrop = 0.5f;
}  // namespace

void AdjustGameElements::Start() {
    screenUtility = ScreenUtility::instance;
    if (screenUtility == nullptr) {
        engine().log.Error("AdjustGameElements: no ScreenUtility");
        return;
    }
    float width = 2.0f * screenUtility->currentHalfWidth;
    for (BoxCollider* box : {spawnCollider, topCollider}) {
        if (box != nullptr) {
            box->size = {width, 1.0f, 0.0f};
        }
    }
    FitElixirUITrigger();
    PlaceCentreStops();
    if (!screenUtility->IsReferenceAspectRatio()) {
        FitBottomSpike();
    }
}

void AdjustGameElements::FitElixirUITrigger() {
    if (elixirUITriggerCollider == nullptr) {
        return;
    }
    glm::vec2& size = elixirUITriggerCollider->size;
    size *= screenUtility->scaleFactor;
    glm::vec3 corner{size.x / 2.0f - screenUtility->currentHalfWidth,
                     screenUtility->currentHalfHeight - size.y / 2.0f, 0.0f};
    if (screenUtility->isIPhoneX) {
        corner.y -= kCutOutDrop;
    }
    elixirUITriggerCollider->transform().localPosition = corner;
}

void AdjustGameElements::PlaceCentreStops() {
    if (centerLeftCollider == nullptr || centerRightCollider == nullptr || playerCollider == nullptr) {
        return;
    }
    // The inner edge of each volume lies one player radius from the centre line, so the player's
    // sphere touches it exactly when its centre reaches the centre lane.
    float d = centerRightCollider->size.x / 2.0f +
              playerCollider->radius * playerCollider->transform().localScale.x;
    glm::vec3 right = centerRightCollider->transform().localPosition;
    centerRightCollider->transform().localPosition = {d, right.y, right.z};
    centerLeftCollider->transform().localPosition = {-d, right.y, right.z};
}

void AdjustGameElements::FitBottomSpike() {
    if (bottomSpike == nullptr) {
        return;
    }
    Transform& spike = bottomSpike->transform();
    float oldScaleY = spike.localScale.y;
    float factor = screenUtility->scaleFactor;
    spike.localScale = {spike.localScale.x * factor, oldScaleY * factor, 1.0f};
    spike.localPosition.y -= oldScaleY - spike.localScale.y;
}

}  // namespace rr
