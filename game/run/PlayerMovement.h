#pragma once
// The player: turns taps into lane changes and moves the body up the stream at a cruise speed that
// rises with the score. Taps are read each frame; a lane change happens in the next physics step in
// which the player is settled in a lane, as one impulse that the lane's stop cancels again. It also
// shows the selected character: a character tagged "Animated" plays its packaged swim clips through
// its animator (the triggers "MoveLeft" and "MoveRight"), every other one spins; and it blinks.

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/characters/Characters.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class AudioSource;
class Camera;
class Collider;
class AnalyticsManager;
class GameDataController;
class Rigidbody;
class ScoreManager;
class SpriteRenderer;

class PlayerMovement : public Behaviour {
public:
    // Scene settings.
    float speedFastMode = 0.0f;
    float speedNormalMode = 0.0f;
    float initialVelocityNormalModelWithThrust = 1.0f;
    float maxVelocityNormalModelWithThrust = 1.5f;
    float initialVelocityNormalModeWithoutThrust = 1.6f;
    float maxVelocityNormalModelWithoutThrust = 2.1f;
    float initialVelocityFastModeWithThrust = 1.6f;
    float maxVelocityFastModeWithThrust = 1.8f;
    float initialVelocityFastModeWithoutThrust = 1.9f;
    float maxVelocityFastModeWithoutThrust = 2.1f;
    float velocityIncrement = 0.1f;
    std::int32_t scoreLimit = 5;

    // Lane state.
    bool left = false;
    bool right = false;
    bool center = false;
    bool move = false;
    bool ignoreInput = false;

    // Scene references.
    GameObject* pauseButton = nullptr;
    // The wake of bubbles behind the player; a killer leaves it where the player died.
    GameObject* playerTrailParticles = nullptr;
    GameObject* centerLeftCollider = nullptr;
    GameObject* centerRightCollider = nullptr;
    AudioClipRef waterSplashAudioClip;
    ScoreManager* scoreManager = nullptr;
    std::array<GameObject*, Characters::numberOfCharacters> characters{};

    Rigidbody* playerRB = nullptr;
    glm::vec2 upwardVelocity{0.0f};
    std::int32_t scoreIncrement = 0;
    bool clickLeft = false;
    bool clickRight = false;
    float xBound = 2.1f;
    float referenceAspectRatio = 0.5625f;
    float speed = 0.0f;
    float initialVelocity = 0.0f;
    float maxVelocity = 0.0f;
    bool isVelocityIncreasing = false;
    bool thrustEnabled = false;
    bool ignorePlayerCollisions = false;
    bool isStuckInSlowTrap = false;
    bool isShieldActive = false;

    // Presentation.
    GameObject* selectedCharacter = nullptr;
    float rotationSlideSpeed = 300.0f;
    float rotationIdleSpeed = 20.0f;
    float currentRotationSpeed = 0.0f;
    bool isAnimated = false;
    bool isClockwise = false;
    Animator* characterAnimation = nullptr;  // the selected character's, when it is animated
    int moveRightId = 0;
    int moveLeftId = 0;

    std::string currentSceneName;

    void Reset();
    void SimulateLeftClick() { clickLeft = true; }
    void SimulateRightClick() { clickRight = true; }
    void PlayerStop();
    void ApplyThrust(const glm::vec3& thrustVelocity);
    void RemoveThrust(const glm::vec3& thrustVelocity);
    void FlashPlayer(float flashTime);
    void SetSelectedCharactersSortingLayer(const std::string& sortingLayerName);

    // True when `other` is the player's solid collider and `movement` (the player's) is outside the
    // invulnerable phase: what the stream's deadly volumes react to.
    static bool IsVulnerableBody(const Collider& other, const PlayerMovement* movement);
    std::string GetSelelctedCharactersName() const;
    SpriteRenderer* GetSelectedCharactersSprite() const;

    void MoveLeft();
    void MoveRight();
    void MoveLeftToCenter();
    void MoveRightToCenter();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    struct Placement {
        glm::vec3 localPosition{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
    };
    Placement playerTrailParticlesCopy;
    void ResetPlayerTrailParticles();
    // Gives the selected character's animator, if it has one, the package's clips for its name.
    void SetAnimationClips();
    void CalculatePlayerScaleAndBoundaries(float aspect);
    void SetPlayerVelocity();
    void EnableSelectedCharacter(int index);
    void ChangeLane(glm::vec2 impulse, bool towardLeft);
    void StartIdleSpin();
    Routine IncreaseVelocityOverTime();
    Routine RotatePlayerSprite();
    Routine FlashPlayerCoroutine(float flashTime);

    Camera* mainCamera = nullptr;
    AudioSource* audioSource = nullptr;
    GameDataController* gameDataController = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
};

}  // namespace rr
