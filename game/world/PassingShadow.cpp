#include "game/world/PassingShadow.h"

namespace rr {

void PassingShadow::OnTriggerExit2D(Collider2D&) {
    OnNotVisible.Raise(*this);
}

}  // namespace rr
