#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace rr {

void AudioSource::Awake() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::Play() {
    playing = clip != nullptr;
    paused = false;
    startedAt = engine().time.RealTime();
}

void AudioSource::Pause() {
    if (playing && !paused) {
        paused = true;
        pausedAt = engine().time.RealTime();
    }
}

void AudioSource::UnPause() {
    if (paused) {
        startedAt += engine().time.RealTime() - pausedAt;
        paused = false;
    }
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float) {
    if (oneShot) {
        lastOneShotName = oneShot->name;
        ++oneShots;
    }
}

float AudioSource::time() const {
    if (!playing || !clip) {
        return 0.0f;
    }
    double now = paused ? pausedAt : engine().time.RealTime();
    double elapsed = now - startedAt;
    if (loop && clip->length > 0) {
        return static_cast<float>(std::fmod(elapsed, static_cast<double>(clip->length)));
    }
    return static_cast<float>(elapsed);
}

bool AudioSource::isPlaying() const {
    if (!playing || paused || !clip) {
        return false;
    }
    return loop || clip->length <= 0 || engine().time.RealTime() - startedAt < clip->length;
}

}  // namespace rr
