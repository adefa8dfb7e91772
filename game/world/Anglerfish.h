#pragma once
// An anglerfish waiting in its lane. Once the player's solid collider touches it (outside the
// invulnerable phase) it opens its mouth, blocks the player's taps and draws the player in over
// 0.5 s, ever faster; the attack animation's marked frame calls Kill(), which ends the run. Passing
// and recycling work as for the static obstacles.

#include <glm/glm.hpp>

#include "game/world/LaneObstacle.h"

namespace rr {

class Animator;
class AudioSource;
class Collider;

class Anglerfish : public LaneObstacle {
public:
    static constexpr float kPullSeconds = 0.5f;  // game-clock time to draw the player in

    Animator* anglerfishAnimation = nullptr;  // set on the template
    AudioClipRef attackAudioClip;             // set on the template
    AudioClipRef idleAudioClip;               // set on the template; not played here

    AudioSource* audioSource = nullptr;
    int attackAnimationId = 0;

    void StartKillingPlayer();
    void Kill();

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;

private:
    Routine MovePlayerTowardsAnglerfish();
};

}  // namespace rr
