#pragma once
// The self-playing bot of `--autoplay`, kept across scene loads. It plays through the same input a
// player has: it ticks the consent switch and confirms, answers any other panel open on top with the
// button the back key would press (later, cancel, no, close: never the one that spends or leaves),
// taps the character in the menu and retry at game over, and in a run taps the left or right half of the
// screen to steer toward the lanes the obstacles ahead leave open. It never spends elixir and never asks for
// a video.
//
// Steering: each frame in which the player is settled in a lane, the bot follows a few plans (stay;
// change to a neighbouring lane now or a little later; change twice) along the player's own motion
// over the stretch ahead and picks the one that carries the player furthest clear of the obstacles'
// harmful volumes, with as few changes as that allows, started as early as that allows; when the way
// ahead is clear it dashes, since a lane change carries the player forward fastest. It taps when the
// plan it picked starts with a change now.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace rr {

class Collider;
class PlayerMovement;
class Rigidbody;
class Scene;

class AutoplayBot : public Behaviour {
public:
    // How far up the stream the plans are followed, world units (the view shows 7 above the player).
    float planDistance = 9.0f;
    // Clearance kept around the player's solid collider, world units.
    float clearance = 0.12f;
    // Frames between two presses on the interface, as a player's hand needs them.
    int interfacePause = 12;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static constexpr std::size_t kMaxHazards = 48;
    static constexpr int kLanes = 3;

    struct Box {
        glm::vec2 min;
        glm::vec2 max;
    };

    void HandleSceneLoaded(Scene& scene);
    void AnswerConsent();
    // Taps the answer of the panel open on top, if there is one; false when none is open.
    bool AnswerOpenPanel(std::string_view scene);
    void TapInterface(std::string_view path);
    // A tap at the centre of an element whatever takes it there (the carousel's centred panel).
    void TapCentreOf(std::string_view path);
    bool FindPlayer();
    void Steer();
    void ReadHazards(float fromY, float toY);
    void AddHazards(GameObject& object, bool harmfulAncestor, float fromY, float toY);
    // A plan: wait `firstWait` seconds, change to the lane `first` (-1: stay), wait `secondWait`,
    // change to the lane `second` (-1: none).
    struct Plan {
        int first = -1;
        float firstWait = 0.0f;
        int second = -1;
        float secondWait = 0.0f;
    };

    // How far the player following the plan swims before it first touches a hazard; `planDistance`
    // when it stays clear.
    float ClearDistance(const Plan& plan) const;
    bool Better(const Plan& plan, float distance, const Plan& incumbent, float incumbentDistance) const;
    bool Touches(glm::vec2 at) const;
    void TapSide(bool toLeft);
    void Press(glm::vec2 pixel);

    PlayerMovement* movement = nullptr;
    Rigidbody* playerBody = nullptr;
    float playerRadius = 0.0f;
    std::array<Box, kMaxHazards> hazards{};
    std::size_t hazardCount = 0;
    std::vector<Collider*> colliders;  // reused, so steering allocates nothing
    glm::vec2 releaseAt{0.0f};
    bool releasePending = false;
    int waitFrames = 0;
};

}  // namespace rr
