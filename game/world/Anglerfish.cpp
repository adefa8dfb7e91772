/*
 * Carries a catch from first contact to the end of the run. OnTriggerEnter filters the contact,
 * and StartKillingPlayer then takes control from the player and starts a routine that pulls the
 * body in. Kill is called separately, from the attack animation, so the pull and the death run on
 * their own clocks.
 */
#include "game/world/Anglerfish.h"

#include <algorithm>

#include "game/characters/AssetManager.h"
#include "game/run/GameController.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rr {

void Anglerfish::Start() {
    LaneObstacle::Start();
    audioSource = gameObject().GetComponent<AudioSource>();
    // Hashed before the early return below, so the attack trigger has its id even when no packaged
    // clips can be applied.
    attackAnimationId = Animator::StringToHash("Attack");
    if (anglerfishAnimation == nullptr || assetManager == nullptr) {
        return;
    }
    for (std::string_view clipName : {"AnglerfishIdleAnimation", "AnglerfishAttackAnimation"}) {
        if (AnimationClipRef clip =
                AssetManager::FindPackaged(assetManager->obstacleAnimationClips, clipName)) {
            anglerfishAnimation->OverrideClip(clipName, clip);
        }
    }
}

void Anglerfish::OnTriggerEnter(Collider& other) {
    if (!PlayerMovement::IsVulnerableBody(other, playerMovement)) {
        return;
    }
    StartKillingPlayer();
}

void Anglerfish::StartKillingPlayer() {
    if (anglerfishAnimation != nullptr) {
        anglerfishAnimation->SetTrigger(attackAnimationId);
    }
    if (playerMovement != nullptr) {
        playerMovement->ignoreInput = true;
    }
    if (audioSource != nullptr) {
        audioSource->PlayOneShot(attackAudioClip, 1.0f);
    }
    if (auto* body = player != nullptr ? player->GetComponent<Rigidbody>() : nullptr) {
        // A kinematic body ignores forces, so nothing competes with the positions the pull sets.
        body->isKinematic = true;
    }
    StartRoutine("MovePlayerTowardsAnglerfish", MovePlayerTowardsAnglerfish());
}

Routine Anglerfish::MovePlayerTowardsAnglerfish() {
    auto* body = player != nullptr ? player->GetComponent<Rigidbody>() : nullptr;
    if (body == nullptr) {
        co_return;
    }
    double start = engine().time.Time();
    float progress = 0.0f;
    while (progress <= 1.0f) {
        // Each pass covers this share of the distance still left: passes at 0.2 and 0.4 leave 0.8,
        // then 0.48 of it. The last pass goes beyond 1, and the clamp then lands the player
        // exactly on the fish.
        progress = static_cast<float>((engine().time.Time() - start) / kPullSeconds);
        // From wherever the player is now, so the pull quickens as it closes in.
        body->SetPosition(glm::mix(body->position(), transform().position(), std::min(progress, 1.0f)));
        co_await NextFrame{};
    }
}

void Anglerfish::Kill() {
    // The animation may get here before the pull has ended, and a running routine would go on
    // moving the body.
    StopRoutine("MovePlayerTowardsAnglerfish");
    KillPlayerAt(player, transform().position(), bgMusicAudioSource, gameController);
}

}  // namespace rr
