/*
 * Resolves the run's shared objects by tag in one pass. The controller's components are looked up
 * only when the tagged object exists, and the default null stays otherwise.
 */
#include "game/world/RunObjects.h"

#include "game/progress/ElixirManager.h"
#include "game/run/GameController.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace rr {

RunObjects RunObjects::Find(const Engine& engine) {
    RunObjects found;
    if (GameObject* controller = engine.FindWithTag("GameController")) {
        found.gameController = controller->GetComponent<GameController>();
        found.music = controller->GetComponent<AudioSource>();
        found.scoreManager = controller->GetComponent<ScoreManager>();
        found.elixirManager = controller->GetComponent<ElixirManager>();
    }
    found.player = engine.FindWithTag("Player");
    // Null both without a player and for a player that lacks the component.
    found.playerMovement = found.player != nullptr ? found.player->GetComponent<PlayerMovement>() : nullptr;
    return found;
}

}  // namespace rr
