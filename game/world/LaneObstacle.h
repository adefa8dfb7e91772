#pragma once
// An obstacle that waits in its lane for the player: it finds the run's objects at its start, scores
// once per placement when the player's trigger collider overlaps it from above, and hands itself back
// once it has left the bottom spike. What its volume does to the player's solid collider is the
// kind's own.

#include "game/world/Obstacle.h"

namespace rr {

class AssetManager;
class AudioSource;
class Collider;
class GameController;
class PlayerMovement;
class ScoreManager;

class LaneObstacle : public Obstacle {
public:
    GameController* gameController = nullptr;
    AudioSource* bgMusicAudioSource = nullptr;
    ScoreManager* scoreManager = nullptr;
    AssetManager* assetManager = nullptr;
    GameObject* player = nullptr;
    PlayerMovement* playerMovement = nullptr;
    bool obstacleCrossAudioPlayed = false;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override;
};

}  // namespace rr
