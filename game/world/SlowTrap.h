#pragma once
// A patch of mud under floating weed. It never kills: while the player's solid collider is in it
// and the player still swims upward, it brakes the player, hard when the player came in sliding
// between lanes (until it settles), gently when settled, and not at all while the player slides out.
// Passing and recycling work as for the static obstacles.

#include "game/world/Obstacle.h"

namespace rr {

class Animator;
class AssetManager;
class Collider;
class PlayerMovement;
class ScoreManager;

class SlowTrap : public Obstacle {
public:
    static constexpr float kSettledBrakeForce = 4.0f;
    static constexpr float kSlidingBrakeForce = 20.0f;
    static constexpr float kLeastBrakedUpwardSpeed = 0.1f;

    Animator* slowTrapBottomAnimation = nullptr;  // set on the template
    Animator* slowTrapTopAnimation = nullptr;     // set on the template

    PlayerMovement* playerMovement = nullptr;
    GameObject* player = nullptr;
    ScoreManager* scoreManager = nullptr;
    AssetManager* assetManager = nullptr;
    bool obstacleCrossAudioPlayed = false;
    bool allowVelocityReductionWhenMoveIsDisabled = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Start() override;

private:
    bool IsVulnerablePlayerBody(const Collider& other) const;
};

}  // namespace rr
