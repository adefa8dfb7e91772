/*
 * Ties one switch to the stored flag that its option names. The base class calls Stored when it
 * starts and Store on a press, and both choose the flag by the same option, so that must be set
 * before the switch starts.
 */
#include "game/settings/ComfortSwitch.h"

#include "game/progress/GameDataController.h"

namespace rr {

bool ComfortSwitch::Stored(const GameDataController& store) const {
    switch (option) {
        case ComfortOption::ReducedMotion:
            return store.GetReducedMotionStatus();
        case ComfortOption::HighContrast:
            return store.GetHighContrastStatus();
        case ComfortOption::LargerText:
            return store.GetLargerTextStatus();
    }
    // Reached only by a value outside the enum, which reads as off.
    return false;
}

void ComfortSwitch::Store(GameDataController& store, bool value) {
    switch (option) {
        case ComfortOption::ReducedMotion:
            store.SetReducedMotionStatus(value);
            break;
        case ComfortOption::HighContrast:
            store.SetHighContrastStatus(value);
            break;
        case ComfortOption::LargerText:
            store.SetLargerTextStatus(value);
            break;
    }
}

}  // namespace rr
