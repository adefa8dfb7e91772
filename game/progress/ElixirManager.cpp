/*
 * Keeps the run's elixir as two figures, a starting balance and the run's pick-ups, and derives
 * the shown total from their sum. Pick-ups raise the session figure at once, while the label is
 * redrawn when the particle event arrives. Revives and bought elixir change the starting figure
 * instead, so sessionElixir stays a plain count of pick-ups. Nothing here writes to the store.
 */
#include "game/progress/ElixirManager.h"

#include <algorithm>
#include <string>

#include "game/progress/ElixirMath.h"
#include "game/progress/GameDataController.h"
#include "game/world/CollectibleParticleEffect.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace rr {

void ElixirManager::Awake() {
    scaleId = Animator::StringToHash("Scale");
    gameDataController = GameDataController::instance;
    if (gameDataController == nullptr) {
        engine().log.Error("ElixirManager: no game data service; the counter shows 0");
    }
    ResetElixir();
}

void ElixirManager::OnEnable() {
    gameDataController = GameDataController::instance;
    if (gameDataController != nullptr) {
        gameDataController->OnElixirUpdate.Add(this, &ElixirManager::AddBoughtElixir);
        // Remembers which controller took the handler, so OnDisable removes it from that one even
        // if the instance has changed since.
        subscribedTo = gameDataController;
    }
    CollectibleParticleEffect::OnCollectableParticlesReachedUI.Add(this, &ElixirManager::UpdateElixirText);
}

void ElixirManager::OnDisable() {
    if (subscribedTo != nullptr) {
        subscribedTo->OnElixirUpdate.Remove(this, &ElixirManager::AddBoughtElixir);
        subscribedTo = nullptr;
    }
    // This event is static and outlives any one counter, so the handler is removed whether or not
    // a controller was found.
    CollectibleParticleEffect::OnCollectableParticlesReachedUI.Remove(this, &ElixirManager::UpdateElixirText);
}

void ElixirManager::AddSessionElixir(std::int32_t value) {
    if (!pickUpsKept) {
        return;
    }
    sessionElixir = ElixirMath::Add(sessionElixir, value);
}

std::int32_t ElixirManager::TotalElixir() const {
    // Start 30, picked up 25, revive 50: the start falls to -20 and the total is 5. The floor
    // applies to the result only; the negative start is kept.
    return std::max(0, ElixirMath::Add(initialTotalElixir, sessionElixir));
}

void ElixirManager::UpdateElixirText() {
    if (elixirImageAnimation != nullptr) {
        elixirImageAnimation->SetTrigger(scaleId);
    }
    currentTotalElixir = TotalElixir();
    if (elixirText != nullptr) {
        elixirText->text = std::to_string(currentTotalElixir);
    }
}

void ElixirManager::ReduceRevivalElixir(std::int32_t value) {
    // May dip below 0 while this run's pick-ups pay for the revive; the total never does.
    initialTotalElixir = ElixirMath::Subtract(initialTotalElixir, value);
    UpdateElixirText();
}

void ElixirManager::ResetElixir() {
    // Cleared together with the reread of the balance: pick-ups already stored in it would
    // otherwise count twice.
    sessionElixir = 0;
    initialTotalElixir = gameDataController != nullptr ? gameDataController->GetElixir() : 0;
    UpdateElixirText();
}

void ElixirManager::AddBoughtElixir() {
    if (gameDataController != nullptr) {
        // Adds the bought amount instead of rereading the balance, which StoreRunElixirSoFar may
        // already have raised by this run's pick-ups.
        initialTotalElixir = ElixirMath::Add(initialTotalElixir, gameDataController->GetElixirBought());
    }
    UpdateElixirText();
}

}  // namespace rr
