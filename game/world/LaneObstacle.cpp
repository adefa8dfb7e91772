/*
 * Looks up the run's objects once at start, then only forwards trigger contacts to the helpers of
 * Obstacle. Both handlers share obstacleCrossAudioPlayed: scoring sets it, and the bottom spike's
 * exit clears it for the next placement.
 */
#include "game/world/LaneObstacle.h"

#include "game/characters/AssetManager.h"
#include "game/world/RunObjects.h"

namespace rr {

void LaneObstacle::Start() {
    RunObjects run = RunObjects::Find(engine());
    gameController = run.gameController;
    bgMusicAudioSource = run.music;
    scoreManager = run.scoreManager;
    assetManager = AssetManager::instance;
    player = run.player;
    playerMovement = run.playerMovement;
}

void LaneObstacle::OnTriggerStay(Collider& other) {
    ScoreIfPassed(other, player, scoreManager, obstacleCrossAudioPlayed);
}

void LaneObstacle::OnTriggerExit(Collider& other) {
    RecycleIfBottomSpike(other, obstacleCrossAudioPlayed);
}

}  // namespace rr
