/*
 * Links the shared switch to the stored music flag, which SfxManager also checks before playing.
 */
#include "game/settings/MusicSettings.h"

#include "game/progress/GameDataController.h"

namespace rr {

bool MusicSettings::Stored(const GameDataController& store) const {
    return store.GetMusicStatus();
}

void MusicSettings::Store(GameDataController& store, bool value) {
    store.SetMusicStatus(value);
}

}  // namespace rr
