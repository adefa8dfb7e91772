/*
 * Frees the wake's emitter from the player, so that switching the player off afterwards does not
 * take it along.
 */
#include "game/world/PlayerTrail.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleEmitter.h"

namespace rr {

void PlayerTrail::LeaveBehind(GameObject& player) {
    ParticleEmitter* trail = player.GetComponentInChildren<ParticleEmitter>();
    if (trail == nullptr) {
        return;
    }
    trail->transform().SetParent(nullptr, true);
    trail->Stop();
}

}  // namespace rr
