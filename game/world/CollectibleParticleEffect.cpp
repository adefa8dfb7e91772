/*
 * Moves the glint each frame towards the world position of a screen icon, then winds it down.
 * OnEnable arms the flight, and Start finds the icon and the pool. Update steps the position until
 * the heights match; HandleTragetReached then disarms it, raises the static event shared by all
 * glints and starts the delayed return.
 */
#include "game/world/CollectibleParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "game/world/ObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"

namespace rr {

void CollectibleParticleEffect::OnEnable() {
    isActive = true;
    lerp = 0.0f;
}

void CollectibleParticleEffect::Start() {
    dest = engine().FindWithTag("CollectableParticleTarget");
    if (GameObject* pool = engine().FindWithTag("CollectableParticleObjectPool")) {
        collectableParticleObjectPool = pool->GetComponent<ObjectPool>();
    }
}

void CollectibleParticleEffect::Update() {
    if (!isActive) {
        return;
    }
    const Camera* camera = Camera::main(engine());
    std::optional<glm::vec2> onScreen =
        dest != nullptr ? engine().ui.ViewportCentre(*dest, engine().screen) : std::nullopt;
    if (camera == nullptr || !onScreen) {
        HandleTragetReached();  // nowhere to fly to: the counter is told at once
        return;
    }
    float dt = engine().time.DeltaTime();
    lerp += dt * 0.1f;
    float t = std::clamp(lerp, 0.0f, 1.0f);
    // lerp gains 0.1 a second, so after 1 s t is 0.1 and max is -2.99 + 5.81 * 0.1 = -2.409. A
    // glint at x = 1 is then swayed to 1 - 3.409 * 0.1 = 0.659 before it steps.
    max = -2.99f + (2.82f - -2.99f) * t;
    glm::vec3 at = transform().position();
    float swayX = at.x + (max - at.x) * t;
    if (lerp > 1.0f) {
        lerp = 0.0f;
    }
    glm::vec3 target = camera->ViewportToWorldPoint({onScreen->x, onScreen->y, 0.0f});
    target.z = at.z;
    glm::vec3 from{swayX, at.y, at.z};
    glm::vec3 step = target - from;
    float distance = glm::length(step);
    float reach = dt * static_cast<float>(speed);
    // At 0.02 s a frame and speed 12 the reach is 0.24 units; a target no farther than that is
    // taken exactly, so the glint does not overshoot.
    glm::vec3 next = distance <= reach || distance <= 0.0f ? target : from + step * (reach / distance);
    transform().SetPosition(next);
    if (std::fabs(next.y - target.y) <= 1e-4f) {
        HandleTragetReached();
    }
}

void CollectibleParticleEffect::HandleTragetReached() {
    // Cleared first, so Update returns early from now on and one flight reports one arrival.
    isActive = false;
    if (auto* emitter = gameObject().GetComponentInChildren<ParticleEmitter>()) {
        emitter->Stop();
    }
    if (OnCollectableParticlesReachedUI.Count() > 0) {
        OnCollectableParticlesReachedUI.Raise();
    }
    StartRoutine("DelayedDisable", DelayedDisable());
}

Routine CollectibleParticleEffect::DelayedDisable() {
    co_await WaitRealSeconds{1.0};
    if (auto* emitter = gameObject().GetComponentInChildren<ParticleEmitter>()) {
        emitter->Stop();
        emitter->Clear();
    }
    if (collectableParticleObjectPool != nullptr) {
        collectableParticleObjectPool->ReturnObjectToPool(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace rr
