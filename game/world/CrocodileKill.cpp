/*
 * Forwards a qualifying player entry to Crocodile::Kill; the base class has checked the pointer.
 */
#include "game/world/CrocodileKill.h"

#include "game/world/Crocodile.h"

namespace rr {

void CrocodileKill::PlayerEntered(const glm::vec3& where) {
    crocodile->Kill(where);
}

}  // namespace rr
