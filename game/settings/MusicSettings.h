#pragma once
// The sound switch of the options screen; the store applies it to every sound of the game at once.

#include "game/settings/SettingSwitch.h"

namespace rr {

class MusicSettings : public SettingSwitch {
public:
    Text* audioStatusText = nullptr;
    bool MusicStatus() const { return status; }

protected:
    bool Stored(const GameDataController& store) const override;
    void Store(GameDataController& store, bool value) override;
    Text* Label() const override { return audioStatusText; }
};

}  // namespace rr
