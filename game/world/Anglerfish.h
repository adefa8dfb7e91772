#pragma once
// An anglerfish waiting in its lane. Once the player's solid collider touches it (outside the
// invulnerable phase) it opens its mouth, blocks the player's taps and draws the player in over
// 0.5 s, ever faster; the attack animation's marked frame calls Kill(), which ends the run. Passing
// and recycling work as for the static obstacles.

#include <glm/glm.hpp>

#include "game/world/Obstacle.h"

namespace rr {

class Animator;
class AssetManager;
class AudioSource;
class Collider;
class GameController;
class PlayerMovement;
class ScoreManager;

class Anglerfish : public Obstacle {
public:
    static constexpr float kPullSeconds = 0.5f;  // game-clock time to draw the player in

    Animator* anglerfishAnimation = nullptr;  // set on the template
    AudioClipRef attackAudioClip;             // set on the template
    AudioClipRef idleAudioClip;               // set on the template; not played here

    GameController* gameController = nullptr;
    AudioSource* bgMusicAudioSource = nullptr;
    ScoreManager* scoreManager = nullptr;
    AssetManager* assetManager = nullptr;
    GameObject* player = nullptr;
    PlayerMovement* playerMovement = nullptr;
    AudioSource* audioSource = nullptr;
    bool obstacleCrossAudioPlayed = false;
    int attackAnimationId = 0;

    void StartKillingPlayer();
    void Kill();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override;

private:
    Routine MovePlayerTowardsAnglerfish();
};

}  // namespace rr
