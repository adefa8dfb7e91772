#pragma once
// Plays clips from its object: one main clip (play, pause, stop, loop) and any number of one-shots.
// Play state is kept here so the game reads the same answers with or without a sound device.

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace rr {

class AudioSource : public Component {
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

protected:
    void Awake() override;

private:
    double startedAt = 0;  // game-clock time the main clip (re)started, adjusted across pauses
    double pausedAt = 0;
    bool playing = false;
    bool paused = false;
    std::string lastOneShotName;
    int oneShots = 0;
};

}  // namespace rr
