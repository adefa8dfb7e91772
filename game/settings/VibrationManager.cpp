/*
 * Passes vibration requests to the device while the stored switch is on. Awake publishes the
 * instance and Start keeps the store at hand. Both request methods ask VibrationOn at the time of
 * the call, so a changed switch counts from the next request.
 */
#include "game/settings/VibrationManager.h"

#include "game/progress/GameDataController.h"
#include "platform/engine/Engine.h"

namespace rr {

VibrationManager* VibrationManager::instance = nullptr;

void VibrationManager::Awake() {
    instance = this;
    engine().KeepAcrossSceneLoads(gameObject());
}

void VibrationManager::Start() {
    gameDataController = GameDataController::instance;
}

void VibrationManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

bool VibrationManager::VibrationOn() const {
    // Called before Start (a vibration in the first frame) it asks the store directly.
    const GameDataController* store =
        gameDataController != nullptr ? gameDataController : GameDataController::instance;
    // With no store at all the answer is off.
    return store != nullptr && store->GetVibrationStatus();
}

void VibrationManager::Vibrate(HapticKind) {
    if (VibrationOn()) {
        engine().haptics.Vibrate();
    }
}

// Longer stands for stronger: a Selection lasts 15 ms, a Success 40 and a Failure 90.
int VibrationManager::PatternMilliseconds(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return 15;
        case HapticKind::LightImpact:
            return 25;
        case HapticKind::Success:
            return 40;
        case HapticKind::MediumImpact:
            return 45;
        case HapticKind::Warning:
            return 60;
        case HapticKind::HeavyImpact:
            return 70;
        case HapticKind::Failure:
            return 90;
    }
    // Only a value outside the enum gets this far; the cases above cover every kind.
    return 30;
}

void VibrationManager::HapticFeedback(HapticKind kind) {
    // Both conditions are needed: a device without patterns gets no substitute vibration from
    // here.
    if (VibrationOn() && engine().haptics.OffersPatterns()) {
        engine().haptics.Pattern(PatternMilliseconds(kind));
    }
}

}  // namespace rr
