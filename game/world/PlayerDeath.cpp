/*
 * Runs the whole death sequence in one call, using the player's active state as the guard against
 * a second run. Music, vibration, particles and run controller are each optional, and a missing
 * one does not stop the rest.
 */
#include "game/world/PlayerDeath.h"

#include "game/run/GameController.h"
#include "game/settings/VibrationManager.h"
#include "game/world/PlayerTrail.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace rr {

void PlayerDeath::Kill(Engine& engine, GameObject& player, const glm::vec3& where, std::string_view by,
                       AudioSource* music, GameController* gameController) const {
    if (!player.activeInHierarchy()) {
        return;
    }
    if (music != nullptr) {
        music->Stop();
    }
    engine.audio.PlayClipAtPoint(sound, where);
    if (VibrationManager::instance != nullptr) {
        VibrationManager::instance->Vibrate(HapticKind::LightImpact);
    }
    if (particles) {
        engine.Instantiate(particles, where, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Must come before the switch-off, since an emitter still under the player would go inactive
    // with it.
    PlayerTrail::LeaveBehind(player);
    player.SetActive(false);
    engine.trace.Emit("death", {{"by", by}});
    if (gameController != nullptr) {
        gameController->Gameover();
    }
}

}  // namespace rr
