#pragma once
// An elixir drop floating in a free lane, humming its own quiet loop. The player's solid body picks
// it up: the run counts its value at once, sparkles burst where it was, and a glint flies to the
// counter on screen. Passing beside it without touching is
// noted too, for the tutorial; the bottom spike below the view takes it out of play.

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class Animator;
class AudioSource;
class ElixirManager;
class GameDataController;
class ObjectPool;

class Collectable : public Behaviour {
public:
    Event<Collectable&> OnNotVisible{2};
    Event<Collectable&> OnCollected{2};
    Event<Collectable&> OnPlayerCrossed{2};

    std::int32_t value = 10;
    AudioClipRef elixirCollectAudioClip;
    Animator* collectableAnimation = nullptr;  // has the trigger "Collect"
    bool elixirCollected = false;

    // Sends one glint from here to the counter; the "Collect" animation calls it at its marked frame.
    void ReleaseCollectableParticle();

protected:
    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    GameDataController* gameDataController = nullptr;
    ElixirManager* elixirManager = nullptr;
    AudioSource* audioSource = nullptr;
    ObjectPool* collectableParticleObjectPool = nullptr;
    ObjectPool* collectParticleObjectPool = nullptr;
};

}  // namespace rr
