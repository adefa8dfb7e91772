#pragma once
// A large shadow sliding by beyond a bank; its motion is its template's animation. When its 2D
// volume leaves another 2D volume (the one that spans the view) it raises OnNotVisible, and the
// spawner takes it back. A volume that is switched off or torn down
// while the shadow is in it has not been left.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class PassingShadow : public Behaviour {
public:
    Event<PassingShadow&> OnNotVisible;

protected:
    void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace rr
