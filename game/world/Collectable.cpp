/*
 * Turns trigger contacts into a pick-up, a near miss or a removal, each reported by an event that
 * carries the drop. OnEnable resets what a pooled drop keeps from its last use, and Start finds
 * the managers, pools and sound source, which may stay null. The flag elixirCollected ties the
 * handlers together: once it is set, a second entry counts nothing and leaving is no longer a near
 * miss. The glint is sent separately, when ReleaseCollectableParticle is called.
 */
#include "game/world/Collectable.h"

#include "game/progress/ElixirManager.h"
#include "game/progress/GameDataController.h"
#include "game/world/ObjectPool.h"
#include "game/world/RunObjects.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"

namespace rr {

void Collectable::OnEnable() {
    elixirCollected = false;
    // A drop taken from the pool shows whole again, whatever its last pick-up left.
    if (collectableAnimation != nullptr) {
        collectableAnimation->PlayDefault();
    }
    // Its hum starts with each placement; a pick-up stops it and parking it in the pool silences it.
    if (AudioSource* source = gameObject().GetComponent<AudioSource>();
        source != nullptr && source->clip && !source->isPlaying()) {
        // The source is looked up here because audioSource stays null until Start, which runs
        // after the first enable.
        source->Play();
    }
}

void Collectable::Start() {
    gameDataController = GameDataController::instance;
    elixirManager = RunObjects::Find(engine()).elixirManager;
    if (GameObject* pool = engine().FindWithTag("CollectableParticleObjectPool")) {
        collectableParticleObjectPool = pool->GetComponent<ObjectPool>();
    }
    if (GameObject* pool = engine().FindWithTag("CollectParticleObjectPool")) {
        collectParticleObjectPool = pool->GetComponent<ObjectPool>();
    }
    audioSource = gameObject().GetComponent<AudioSource>();
    if (audioSource != nullptr && gameDataController != nullptr) {
        audioSource->volume = gameDataController->GetFastModeStatus() ? 0.08f : 0.1f;
    }
}

void Collectable::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || other.isTrigger || elixirCollected) {
        return;
    }
    // Set before the value is added and the event raised, so another solid contact cannot count
    // the same drop twice.
    elixirCollected = true;
    if (elixirManager != nullptr) {
        elixirManager->AddSessionElixir(value);
    }
    // Played apart from the drop's own source, which is stopped just below.
    engine().audio.PlayClipAtPoint(elixirCollectAudioClip, other.transform().position());
    if (collectableAnimation != nullptr) {
        collectableAnimation->SetTrigger("Collect");
    }
    if (audioSource != nullptr) {
        audioSource->Stop();
    }
    if (collectParticleObjectPool != nullptr) {
        if (GameObject* sparkles = collectParticleObjectPool->GetObjectFromPool()) {
            sparkles->transform().SetPosition(transform().position());
        }
    }
    if (engine().trace.IsOpen()) {
        engine().trace.Emit("collect", {{"value", value}});
    }
    OnCollected.Raise(*this);
}

void Collectable::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("BotSpike")) {
        OnNotVisible.Raise(*this);
    } else if (other.gameObject().CompareTag("Player") && other.isTrigger && !elixirCollected) {
        // Only the player's trigger collider reports a near miss; the solid body is the one that
        // collects.
        OnPlayerCrossed.Raise(*this);
    }
}

void Collectable::ReleaseCollectableParticle() {
    if (collectableParticleObjectPool == nullptr) {
        engine().log.Warning("Collectable: no glint pool; the counter waits for nothing");
        return;
    }
    GameObject* glint = collectableParticleObjectPool->GetObjectFromPool();
    if (glint == nullptr) {
        return;
    }
    // Placed and turned before the emitter plays, so the glint starts out from the drop.
    glint->transform().SetPosition(transform().position());
    glint->transform().SetRotation(transform().rotation());
    if (auto* emitter = glint->GetComponentInChildren<ParticleEmitter>()) {
        emitter->Play();
    }
}

}  // namespace rr
