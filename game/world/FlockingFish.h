#pragma once
// One faint fish of a flock, on a 2D body riding with the view. Each frame it steers by the flocking
// rules: now and then (about one frame in 25) it recomputes its steering as the unit sum of seeking
// the goal, matching its neighbours' velocity (alignment) and heading for their centre (cohesion),
// and every frame it applies that force, capped at the manager's `maxForce`, and holds its speed to
// `maxVelocity`, turning its head towards the goal. Its neighbours are the other fish of its own
// flock still out within `neighbourDistance`. Leaving the view at either side or at the top raises
// OnNotVisible (the spawner takes it back).

#include <glm/glm.hpp>

#include "game/world/FlockingFishManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class Camera;
class Rigidbody2D;
class ScreenUtility;
class SpriteRenderer;

class FlockingFish : public Behaviour {
public:
    Event<FlockingFish&> OnNotVisible;
    SpriteRenderer* fishSprite = nullptr;
    FlockingFishManager* manager = nullptr;
    // The flock it was spawned with; set at spawn.
    FlockingFishManager::Flock* flock = nullptr;
    glm::vec2 location{0.0f};
    glm::vec2 velocity{0.0f};
    glm::vec2 goalPos{0.0f};
    glm::vec2 currentForce{0.0f};
    Rigidbody2D* rb = nullptr;
    ScreenUtility* screenUtility = nullptr;
    Camera* mainCamera = nullptr;
    // The template's own scale, the base of the spawner's random shrink.
    glm::vec3 baseScale{1.0f};
    // The body's turn about the view axis, degrees (not wrapped, so a turn never takes the long way).
    float rotation = 0.0f;

    glm::vec2 Seek(glm::vec2 target) const;
    void ApplyForce(glm::vec2 f);
    glm::vec2 Align() const;
    glm::vec2 Cohesion() const;
    void Flock();
    void RotateTowardsTarget();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    // Calls `visit` for every other fish of the flock, still out, within `neighbourDistance`.
    template <typename F>
    void ForEachNeighbour(F&& visit) const;
};

}  // namespace rr
