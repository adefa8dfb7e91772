#include "game/world/BottomSpike.h"

#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/world/PlayerDeath.h"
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
    PlayerDeath{deathAudioClip, deathParticles}.Kill(engine(), caught, other.transform().position(),
                                                     kKindName, bgMusicAudioSource, gameController);
}

}  // namespace rr
