#pragma once
// The vibration switch of the options screen: switched on, the device answers with one vibration.

#include "game/settings/SettingSwitch.h"

namespace rr {

class VibrationSettings : public SettingSwitch {
public:
    Text* vibrationStatusText = nullptr;
    bool VibrationStatus() const { return status; }

protected:
    bool Stored(const GameDataController& store) const override;
    void Store(GameDataController& store, bool value) override;
    void Pressed(bool on) override;
    Text* Label() const override { return vibrationStatusText; }
};

}  // namespace rr
