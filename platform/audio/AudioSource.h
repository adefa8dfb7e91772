#pragma once
// Plays clips from its object: one main clip (play, pause, stop, loop) and any number of one-shots,
// each on a voice of the engine's pool. Play state is also kept here by the clock, so the game reads
// the same answers with or without a sound device. Pause and Stop take the one-shots along; switching
// the source off stops everything it plays.

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoiceHandle.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class AudioSource : public Behaviour {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    const std::string& lastOneShot() const { return lastOneShotName; }
    int oneShotCount() const { return oneShots; }

    void LateUpdate() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    double startedAt = 0;  // game-clock time the main clip (re)started, adjusted across pauses
    double pausedAt = 0;
    bool playing = false;
    bool paused = false;
    std::string lastOneShotName;
    int oneShots = 0;
    AudioVoiceHandle mainVoice;
    // What the voices were last told, so a change of the public fields reaches them once.
    float voiceVolume = 1.0f;
    bool voiceLoop = false;
};

}  // namespace rr
