#include "game/world/SlowTrap.h"

#include "game/characters/AssetManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/world/RunObjects.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rr {

namespace {

void Override(Animator* animator, const AssetManager& assets, std::string_view clipName) {
    if (animator == nullptr) {
        return;
    }
    if (AnimationClipRef clip = AssetManager::FindPackaged(assets.obstacleAnimationClips, clipName)) {
        animator->OverrideClip(clipName, clip);
    }
}

}  // namespace

void SlowTrap::Start() {
    RunObjects run = RunObjects::Find(engine());
    player = run.player;
    playerMovement = run.playerMovement;
    scoreManager = run.scoreManager;
    assetManager = AssetManager::instance;
    if (assetManager != nullptr) {
        Override(slowTrapBottomAnimation, *assetManager, "SlowTrapBottomAnimation");
        Override(slowTrapTopAnimation, *assetManager, "SlowTrapTopAnimation");
    }
}

bool SlowTrap::IsVulnerablePlayerBody(const Collider& other) const {
    return PlayerMovement::IsVulnerableBody(other, playerMovement);
}

void SlowTrap::OnTriggerEnter(Collider& other) {
    if (!IsVulnerablePlayerBody(other)) {
        return;
    }
    playerMovement->isStuckInSlowTrap = true;
    allowVelocityReductionWhenMoveIsDisabled = !playerMovement->move;
}

void SlowTrap::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || player == nullptr) {
        return;
    }
    auto* body = player->GetComponent<Rigidbody>();
    if (body == nullptr) {
        return;
    }
    if (other.isTrigger) {
        if (body->position().y > transform().position().y && !obstacleCrossAudioPlayed) {
            obstacleCrossAudioPlayed = true;
            AddPassingScore(scoreManager);
        }
        return;
    }
    if (!IsVulnerablePlayerBody(other) || body->velocity().y <= kLeastBrakedUpwardSpeed) {
        return;
    }
    if (playerMovement->move) {
        allowVelocityReductionWhenMoveIsDisabled = false;
        body->AddForce({0.0f, -kSettledBrakeForce, 0.0f}, ForceMode::Force);
    } else if (allowVelocityReductionWhenMoveIsDisabled) {
        body->AddForce({0.0f, -kSlidingBrakeForce, 0.0f}, ForceMode::Force);
    }
}

void SlowTrap::OnTriggerExit(Collider& other) {
    if (RecycleIfBottomSpike(other, obstacleCrossAudioPlayed)) {
        return;
    }
    // Leaving clears the stuck flag even in the invulnerable phase: a player that entered while
    // vulnerable and leaves while flashing (a shield popped on its way through) is out of the mud
    // all the same, and a flag left set would hold its speed ramp for the rest of the run.
    if (other.gameObject().CompareTag("Player") && !other.isTrigger && playerMovement != nullptr) {
        playerMovement->isStuckInSlowTrap = false;
    }
}

}  // namespace rr
