#pragma once
// An on/off switch: a click on its button flips it, its check mark shows when it is on, and
// onValueChanged reports the new value.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class Toggle : public Behaviour {
public:
    GameObject* checkmark = nullptr;
    Event<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Flip() { SetIsOn(!on); }
    bool on = false;
};

}  // namespace rr
