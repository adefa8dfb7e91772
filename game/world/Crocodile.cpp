/*
 * Runs a crocodile's snap, its catch of the player and its passing score. Start collects the run's
 * shared objects and swaps in packaged animation clips, while Update watches the player's height
 * to award the score. Attack and Kill are called from outside; Kill starts a routine that freezes
 * input, waits and then ends the run through KillPlayerAt. Exit raises the same notice as the exit
 * volume.
 */
#include "game/world/Crocodile.h"

#include "game/characters/AssetManager.h"
#include "game/run/GameController.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/world/RunObjects.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace rr {

void Crocodile::OnEnable() {
    // Cleared on each enable so that a reused crocodile can score again.
    obstacleCrossAudioPlayed = false;
}

void Crocodile::Start() {
    RunObjects run = RunObjects::Find(engine());
    gameController = run.gameController;
    bgMusicAudioSource = run.music;
    scoreManager = run.scoreManager;
    player = run.player;
    playerRB = player != nullptr ? player->GetComponent<Rigidbody>() : nullptr;
    assetManager = AssetManager::instance;
    attackAnimationId = Animator::StringToHash("Attack");
    if (crocodileAnimation == nullptr || assetManager == nullptr) {
        return;
    }
    // A clip that is not among the packaged ones leaves the animator's own clip of that name in
    // place.
    for (std::string_view clipName : {"CrocodileIdleAnimation", "CrocodileAttackAnimation"}) {
        if (AnimationClipRef clip =
                AssetManager::FindPackaged(assetManager->obstacleAnimationClips, clipName)) {
            crocodileAnimation->OverrideClip(clipName, clip);
        }
    }
}

void Crocodile::Update() {
    if (player == nullptr || playerRB == nullptr || !player->activeInHierarchy() ||
        obstacleCrossAudioPlayed) {
        return;
    }
    // The flag is set along with the score, so a player who stays above adds nothing more on later
    // frames.
    if (playerRB->position().y > transform().position().y) {
        obstacleCrossAudioPlayed = true;
        AddPassingScore(scoreManager);
    }
}

void Crocodile::Attack(const glm::vec3&) {
    // Heard at full volume wherever the crocodile lies.
    Camera* camera = Camera::main(engine());
    engine().audio.PlayClipAtPoint(
        attackAudioClip, camera != nullptr ? camera->transform().position() : transform().position());
    if (crocodileAnimation != nullptr) {
        crocodileAnimation->SetTrigger(attackAnimationId);
    }
}

void Crocodile::Kill(const glm::vec3& playerPosition) {
    StartRoutine("KillPlayer", KillPlayer(playerPosition));
}

// The position is taken by value because the routine goes on after Kill returns; a reference could
// outlive what it points to.
Routine Crocodile::KillPlayer(glm::vec3 playerPosition) {
    PlayerMovement* movement = player != nullptr ? player->GetComponent<PlayerMovement>() : nullptr;
    if (movement != nullptr) {
        // Input is cut before the wait, so the player cannot steer out of the catch during the 0.1
        // s.
        movement->ignoreInput = true;
        // Drawn beneath the crocodile while it bites.
        movement->SetSelectedCharactersSortingLayer("BackGround");
    }
    co_await WaitSeconds{kKillDelay};
    KillPlayerAt(player, playerPosition, bgMusicAudioSource, gameController);
}

void Crocodile::Exit() {
    InvokeObstacleNotVisible();
}

bool Crocodile::OnAnimationEvent(std::string_view name) {
    if (name == "Exit") {
        Exit();
        return true;
    }
    return false;
}

}  // namespace rr
