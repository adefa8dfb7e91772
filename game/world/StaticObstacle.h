#pragma once
// A motionless obstacle: stone, stone bunch, side stones, tree or half tree, lily pad or shore. Its
// volume kills the player's solid collider (outside the invulnerable phase), scores once per
// placement when the player's trigger collider overlaps it from above, and hands the obstacle back
// once it has left the bottom spike.

#include "game/world/Obstacle.h"

namespace rr {

class Animator;
class AssetManager;
class AudioSource;
class Collider;
class GameController;
class PlayerMovement;
class ScoreManager;

class StaticObstacle : public Obstacle {
public:
    Animator* obstacleAnimation = nullptr;  // set on the template; may be absent

    GameController* gameController = nullptr;
    AudioSource* bgMusicAudioSource = nullptr;
    ScoreManager* scoreManager = nullptr;
    AssetManager* assetManager = nullptr;
    GameObject* player = nullptr;
    PlayerMovement* playerMovement = nullptr;
    bool obstacleCrossAudioPlayed = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override;
};

}  // namespace rr
