/*
 * Steers one fish by forces on its 2D body and reports when it leaves the view. Each Update runs
 * Flock, which refreshes location and velocity from the body, sometimes picks a new currentForce,
 * then turns the fish and applies the force. Neighbours read one another's cached location and
 * velocity, not the bodies. The tuning and the goal come from the manager, and Start disables the
 * fish if the manager or another needed object is absent.
 */
#include "game/world/FlockingFish.h"

#include <algorithm>
#include <cmath>

#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// A zero vector stays zero instead of being divided by its length.
glm::vec2 Normalized(glm::vec2 v) {
    float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec2(0.0f);
}

}  // namespace

void FlockingFish::Awake() {
    baseScale = transform().localScale;
    rb = gameObject().GetComponent<Rigidbody2D>();
    if (fishSprite == nullptr) {
        fishSprite = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    }
}

void FlockingFish::OnEnable() {
    // A reused fish gets a fresh small velocity value, and its cached place and turn are read
    // again from where it now stands.
    velocity = {engine().random.Range(0.01f, 0.1f), engine().random.Range(0.01f, 0.1f)};
    glm::vec3 at = transform().position();
    location = {at.x, at.y};
    rotation = transform().eulerAngles().z;
}

void FlockingFish::Start() {
    screenUtility = ScreenUtility::instance;
    mainCamera = Camera::main(engine());
    if (rb == nullptr || screenUtility == nullptr || mainCamera == nullptr || manager == nullptr) {
        engine().log.Error("FlockingFish: needs its 2D body, the screen service, the camera and a manager");
        // Update and its helpers use these pointers unchecked, so the fish must not run without
        // them.
        SetEnabled(false);
    }
}

void FlockingFish::Update() {
    Flock();
    // Copied after Flock, so steering works with the goal stored on the previous frame.
    goalPos = {manager->goalPosition.x, manager->goalPosition.y};
    glm::vec2 at = rb->position();
    glm::vec3 view = mainCamera->transform().position();
    float halfWidth = screenUtility->currentHalfWidth;
    // The lower edge is not tested, so a fish below the view raises nothing and can still swim up
    // into it.
    if (at.x > view.x + halfWidth || at.x < view.x - halfWidth ||
        at.y > view.y + screenUtility->currentHalfHeight) {
        OnNotVisible.Raise(*this);
    }
}

void FlockingFish::Flock() {
    location = rb->position();
    velocity = rb->velocity();
    if (manager->obedient && engine().random.Range(0, 50) <= 1) {
        glm::vec2 a = Align();
        glm::vec2 c = Cohesion();
        glm::vec2 g = Seek(goalPos);
        // The goal's pull is in both sums; seekGoal decides only whether cohesion joins in.
        // Normalizing keeps the direction and drops the size.
        currentForce = Normalized(manager->seekGoal ? g + a + c : g + a);
    }
    // The two draws together pass about once in 25 * 50 = 1250 frames, and the new force then
    // holds until the next change.
    if (manager->willful && engine().random.Range(0, 50) <= 1 && engine().random.Range(0, 50) == 0) {
        currentForce = {engine().random.Range(0.01f, 0.1f), engine().random.Range(0.01f, 0.1f)};
    }
    RotateTowardsTarget();
    ApplyForce(currentForce);
}

glm::vec2 FlockingFish::Seek(glm::vec2 target) const {
    return target - location;
}

template <typename F>
void FlockingFish::ForEachNeighbour(F&& visit) const {
    if (flock == nullptr) {
        return;
    }
    auto reach = static_cast<float>(manager->neighbourDistance);
    for (GameObject* unit : flock->units) {
        if (unit == nullptr || unit == &gameObject() || !unit->activeInHierarchy()) {
            continue;
        }
        const auto* other = unit->GetComponent<FlockingFish>();
        // A fish taken back and handed to a newer flock swims with that one now.
        if (other == nullptr || other->flock != flock) {
            continue;
        }
        if (glm::length(other->location - location) < reach) {
            visit(*other);
        }
    }
}

glm::vec2 FlockingFish::Align() const {
    glm::vec2 sum{0.0f};
    int count = 0;
    ForEachNeighbour([&](const FlockingFish& other) {
        sum += other.velocity;
        ++count;
    });
    // The steering is the average neighbour velocity minus its own: neighbours at (1, 0) and (0,
    // 1) with an own velocity of (0.5, 0) give (0, 0.5). With no neighbours it is zero, which also
    // avoids dividing by zero.
    return count > 0 ? sum / static_cast<float>(count) - velocity : glm::vec2(0.0f);
}

glm::vec2 FlockingFish::Cohesion() const {
    glm::vec2 sum{0.0f};
    int count = 0;
    ForEachNeighbour([&](const FlockingFish& other) {
        sum += other.location;
        ++count;
    });
    return count > 0 ? Seek(sum / static_cast<float>(count)) : glm::vec2(0.0f);
}

void FlockingFish::ApplyForce(glm::vec2 f) {
    float length = glm::length(f);
    if (length > manager->maxForce) {
        // Scaled down, not clipped per axis, so the direction holds: a unit force with maxForce
        // 0.5 is halved.
        f = f / length * manager->maxForce;
    }
    rb->AddForce(f, ForceMode2D::Force);
    glm::vec2 v = rb->velocity();
    float speed = glm::length(v);
    if (speed > manager->maxVelocity) {
        rb->SetVelocity(v / speed * manager->maxVelocity);
    }
}

void FlockingFish::RotateTowardsTarget() {
    glm::vec2 d = Normalized(goalPos - rb->position());
    // The 90 degrees are taken off because the fish's head points up at zero turn: a goal straight
    // above gives 90 - 90 = 0, one to the right gives -90.
    float target = std::atan2(d.y, d.x) * kDegreesPerRadian - 90.0f;
    // At 0.02 s a frame t is 0.04, which eases to about 0.0047, so the fish closes roughly half a
    // percent of the remaining angle per frame.
    rotation = SmoothStep(rotation, target, 2.0f * engine().time.DeltaTime());
    transform().SetEulerAngles({0.0f, 0.0f, rotation});
}

}  // namespace rr
