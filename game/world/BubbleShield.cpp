/*
 * Handles a bubble from pickup to burst or loss. Contact with the player's body starts a routine
 * that attaches and fits it, and a later hit bursts and detaches it. The isShieldActive flag on
 * the player's movement links the two stages, and the OnHit and OnNotVisible events tell listeners
 * that the bubble is done.
 */
#include "game/world/BubbleShield.h"

#include <algorithm>

#include "game/run/PlayerMovement.h"
#include "game/world/ObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace rr {

void BubbleShield::Start() {
    player = engine().FindWithTag("Player");
    playerMovement = player != nullptr ? player->GetComponent<PlayerMovement>() : nullptr;
    if (GameObject* pool = engine().FindWithTag("BubbleShieldBurstObjectPool")) {
        bubbleShieldBurstObjectPool = pool->GetComponent<ObjectPool>();
    }
}

void BubbleShield::OnTriggerEnter(Collider& other) {
    GameObject& touched = other.gameObject();
    // The player's trigger colliders are ignored, so only the solid body picks the bubble up.
    if (touched.CompareTag("Player") && !other.isTrigger) {
        StartRoutine("ActivateBubbleShield", ActivateBubbleShield());
        return;
    }
    if ((touched.CompareTag("BotSpike") || touched.CompareTag("Obstacle")) && playerMovement != nullptr &&
        playerMovement->isShieldActive) {
        // Cleared first, so a second contact arriving in the same step fails the test above and
        // cannot burst the bubble twice.
        playerMovement->isShieldActive = false;
        engine().audio.PlayClipAtPoint(shieldPop, other.transform().position());
        // Runs before the detaching because it copies localScale, which can change when the parent
        // does.
        Burst();
        transform().SetParent(nullptr, true);
        playerMovement->FlashPlayer(1.0f);
        if (engine().trace.IsOpen()) {
            engine().trace.Emit("shield", {{"burst", touched.tag}});
        }
        OnHit.Raise(*this);
    }
}

void BubbleShield::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("BotSpike")) {
        if (playerMovement != nullptr) {
            playerMovement->isShieldActive = false;
        }
        OnNotVisible.Raise(*this);
    }
}

Routine BubbleShield::ActivateBubbleShield() {
    if (playerMovement == nullptr || player == nullptr) {
        co_return;
    }
    // Raised before the fitting animation, so a hit during those 0.3 s already counts.
    playerMovement->isShieldActive = true;
    engine().audio.PlayClipAtPoint(shieldActivated, player->transform().position());
    transform().SetParent(&player->transform(), true);
    if (engine().trace.IsOpen()) {
        engine().trace.Emit("shield", {{"worn", true}});
    }
    // These values stand when no entry matches the wearer; entries with an empty name are skipped.
    float multiplier = 2.0f;
    float yOffset = 0.0f;
    std::string wearer = playerMovement->GetSelelctedCharactersName();
    for (const BubbleShieldTransformInfo& fit : bubbleShieldTransformsInfo) {
        if (!fit.characterName.empty() && fit.characterName == wearer) {
            multiplier = fit.scaleMultiplier;
            yOffset = fit.yOffset;
            break;
        }
    }
    // Read after the change of parent, so start and end are both in the player's space. With a
    // start scale of 1 and a multiplier of 2, the scale is 1.5 at 0.15 s.
    glm::vec3 startPosition = transform().localPosition;
    glm::vec3 startScale = transform().localScale;
    glm::vec3 endPosition{0.0f, yOffset, 0.0f};
    glm::vec3 endScale = startScale * multiplier;
    double began = engine().time.Time();
    while (true) {
        float progress = static_cast<float>((engine().time.Time() - began) / kWearSeconds);
        if (progress >= 1.0f) {
            break;
        }
        transform().localPosition = startPosition + (endPosition - startPosition) * progress;
        transform().localScale = startScale + (endScale - startScale) * progress;
        co_await NextFrame{};
    }
    // The loop leaves without applying the final step, so the exact end values are set here.
    transform().localPosition = endPosition;
    transform().localScale = endScale;
}

void BubbleShield::Burst() {
    // Without a pool or a free object only the burst effect is lost; the caller still finishes the
    // hit.
    if (bubbleShieldBurstObjectPool == nullptr) {
        return;
    }
    GameObject* burst = bubbleShieldBurstObjectPool->GetObjectFromPool();
    if (burst == nullptr) {
        return;
    }
    burst->transform().SetPosition(transform().position());
    burst->transform().SetRotation(transform().rotation());
    burst->transform().localScale = transform().localScale * bubbleShieldBurstScaleMultiplier;
}

}  // namespace rr
