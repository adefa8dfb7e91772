#pragma once
// The kill volume that travels with the view below the player (tagged "BotSpike"). Either of the
// player's colliders touching it ends the run, even in the invulnerable phase; obstacles and
// pickups that have passed out through it are handed back to their pools by their own behaviours.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

namespace rr {

class AudioSource;
class Collider;
class GameController;

class BottomSpike : public Behaviour {
public:
    static constexpr const char* kKindName = "BottomSpike";

    AudioClipRef deathAudioClip;  // set in the scene
    Template deathParticles;      // set in the scene

    GameController* gameController = nullptr;
    AudioSource* bgMusicAudioSource = nullptr;
    GameObject* player = nullptr;

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;
};

}  // namespace rr
