#pragma once
// What the sound and the vibration switches share: a stored on/off value, flipped by a press, with a
// label that says "ON" or "OFF" in the current language and follows language changes. A SwitchFace on
// the same object is shown in the same state.

#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class Text;

class SettingSwitch : public Behaviour {
public:
    // The switch's press handler.
    void HandlePointerDown();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    virtual bool Stored(const GameDataController& store) const = 0;
    virtual void Store(GameDataController& store, bool value) = 0;
    // After a press has been stored.
    virtual void Pressed(bool) {}
    virtual Text* Label() const = 0;

    bool status = true;

private:
    void RefreshLabel();
};

}  // namespace rr
