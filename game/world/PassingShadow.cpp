#include "game/world/PassingShadow.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace rr {

void PassingShadow::OnTriggerExit2D(Collider2D& other) {
    // A volume switched off or torn down with its scene has not been left: only one still out counts.
    if (!other.gameObject().activeInHierarchy() || other.gameObject().IsDestroyed()) {
        return;
    }
    OnNotVisible.Raise(*this);
}

}  // namespace rr
