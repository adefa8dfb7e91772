#pragma once
// One comfort option's switch on the options screen (reduced motion, high contrast or larger text):
// stored with the preferences and in effect from the press on.

#include "game/settings/SettingSwitch.h"

namespace rr {

enum class ComfortOption { ReducedMotion, HighContrast, LargerText };

class ComfortSwitch : public SettingSwitch {
public:
    ComfortSwitch() { status = false; }

    ComfortOption option = ComfortOption::ReducedMotion;
    Text* statusText = nullptr;
    bool Status() const { return status; }

protected:
    bool Stored(const GameDataController& store) const override;
    void Store(GameDataController& store, bool value) override;
    Text* Label() const override { return statusText; }
};

}  // namespace rr
