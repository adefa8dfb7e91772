/*
 * Keeps a local copy of the stored turbo flag and draws the ring's speed and the image's colour
 * from it. Start reads the flag, a toggle flips and stores it, and both end in the same redraw.
 */
#include "game/settings/FastMode.h"

#include "game/progress/GameDataController.h"
#include "game/world/Rotate.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace rr {

void FastMode::Start() {
    gameDataController = GameDataController::instance;
    fastModeStatus = gameDataController != nullptr && gameDataController->gameData.isFastMode;
    SetFastModeSprite();
}

void FastMode::SetFastModeSprite() {
    Rotate* ring = outerRing != nullptr ? outerRing->GetComponent<Rotate>() : nullptr;
    if (ring != nullptr) {
        ring->rotationSpeed = fastModeStatus ? kRingSpeedOn : kRingSpeedOff;
    }
    if (fastModeImage != nullptr) {
        fastModeImage->color = fastModeStatus ? fastModeColor : glm::vec4(1.0f);
    }
}

void FastMode::ToggleFastMode() {
    // Without a store nothing flips, so the look never shows a state that was not handed on.
    if (gameDataController == nullptr) {
        return;
    }
    fastModeStatus = !fastModeStatus;
    gameDataController->SetFastModeStatus(fastModeStatus);
    // Set on switching off as well as on: it records that a choice was made, not which.
    gameDataController->SetFastModeSelectedStatus(true);
    SetFastModeSprite();
}

}  // namespace rr
