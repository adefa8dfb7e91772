#include "game/world/BottomSpike.h"

#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/world/PlayerTrail.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace rr {

void BottomSpike::Start() {
    if (GameObject* controller = engine().FindWithTag("GameController")) {
        gameController = controller->GetComponent<GameController>();
        bgMusicAudioSource = controller->GetComponent<AudioSource>();
    }
    player = engine().FindWithTag("Player");
}

void BottomSpike::OnTriggerEnter(Collider& other) {
    GameObject& caught = other.gameObject();
    // Both of the player's colliders may arrive in one step; the second finds the player gone.
    if (!caught.CompareTag("Player") || !caught.activeInHierarchy()) {
        return;
    }
    glm::vec3 where = other.transform().position();
    if (bgMusicAudioSource != nullptr) {
        bgMusicAudioSource->Stop();
    }
    engine().audio.PlayClipAtPoint(deathAudioClip, where);
    if (GameDataController::instance != nullptr && GameDataController::instance->GetVibrationStatus()) {
        engine().haptics.Vibrate();
    }
    if (deathParticles) {
        engine().Instantiate(deathParticles, where, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    PlayerTrail::LeaveBehind(caught);
    caught.SetActive(false);
    engine().trace.Emit("death", {{"by", kKindName}});
    if (gameController != nullptr) {
        gameController->Gameover();
    }
}

}  // namespace rr
