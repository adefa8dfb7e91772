#include "game/world/BottomSpike.h"

#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/world/PlayerDeath.h"
#include "game/world/RunObjects.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace rr {

void BottomSpike::Start() {
    RunObjects run = RunObjects::Find(engine());
    gameController = run.gameController;
    bgMusicAudioSource = run.music;
    player = run.player;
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
