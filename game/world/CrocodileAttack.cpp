/*
 * Forwards a qualifying player entry to Crocodile::Attack; the base class has checked the pointer.
 */
#include "game/world/CrocodileAttack.h"

#include "game/world/Crocodile.h"

namespace rr {

void CrocodileAttack::PlayerEntered(const glm::vec3& where) {
    crocodile->Attack(where);
}

}  // namespace rr
