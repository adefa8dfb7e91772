#pragma once
// A crocodile lying in its lane. The player's solid collider entering its attack volume makes it
// snap (sound and animation, no harm yet); entering its jaws volume catches the player, who is drawn
// beneath it and dies 0.1 s later. It scores as soon as the player's body is above it, whatever the
// lane, and is handed back when its exit volume has left the bottom spike or its animation calls
// Exit().

#include <cstdint>

#include <glm/glm.hpp>

#include "game/world/Obstacle.h"

namespace rr {

class Animator;
class AssetManager;
class AudioSource;
class GameController;
class Rigidbody;
class ScoreManager;

class Crocodile : public Obstacle {
public:
    static constexpr float kKillDelay = 0.1f;  // game-clock seconds from the catch to the death

    Animator* crocodileAnimation = nullptr;  // set on the template
    AudioClipRef attackAudioClip;            // set on the template

    GameController* gameController = nullptr;
    AudioSource* bgMusicAudioSource = nullptr;
    ScoreManager* scoreManager = nullptr;
    GameObject* player = nullptr;
    Rigidbody* playerRB = nullptr;
    AssetManager* assetManager = nullptr;
    bool obstacleCrossAudioPlayed = false;
    int attackAnimationId = 0;

    void Attack(const glm::vec3& playerPosition);
    void Kill(const glm::vec3& playerPosition);
    void Exit();

    bool OnAnimationEvent(std::string_view name) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    Routine KillPlayer(glm::vec3 playerPosition);
};

}  // namespace rr
