#include "game/settings/VibrationSettings.h"

#include "game/progress/GameDataController.h"
#include "game/settings/VibrationManager.h"

namespace rr {

bool VibrationSettings::Stored(const GameDataController& store) const {
    return store.GetVibrationStatus();
}

void VibrationSettings::Store(GameDataController& store, bool value) {
    store.SetVibrationStatus(value);
}

void VibrationSettings::Pressed(bool) {
    // Just stored: the device answers only when vibration has been switched on.
    if (VibrationManager::instance != nullptr) {
        VibrationManager::instance->Vibrate(HapticKind::Selection);
    }
}

}  // namespace rr
