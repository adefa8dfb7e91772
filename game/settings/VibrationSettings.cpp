#include "game/settings/VibrationSettings.h"

#include "game/progress/GameDataController.h"
#include "platform/engine/Engine.h"

namespace rr {

bool VibrationSettings::Stored(const GameDataController& store) const {
    return store.GetVibrationStatus();
}

void VibrationSettings::Store(GameDataController& store, bool value) {
    store.SetVibrationStatus(value);
}

void VibrationSettings::Pressed(bool on) {
    if (on) {
        engine().haptics.Vibrate();
    }
}

}  // namespace rr
