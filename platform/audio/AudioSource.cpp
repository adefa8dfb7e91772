/*
 * Passes one object's play requests to the engine's voice pool and keeps a second record of them
 * by the clock. The pool knows the source by its address, so calls by owner reach the main clip
 * and the one-shots together, while mainVoice singles out the main clip for loop changes and
 * restarts. time and isPlaying answer from the clock record alone.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace rr {

void AudioSource::Awake() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // The voices carry this object's address as their owner, so they are let go before it becomes
    // invalid.
    engine().audio.StopOwner(this);
}

void AudioSource::LateUpdate() {
    if (volume != voiceVolume) {
        voiceVolume = volume;
        // Reaches the one-shots still playing as well, since they share this owner.
        engine().audio.SetOwnerVolume(this, volume);
    }
    if (loop != voiceLoop) {
        voiceLoop = loop;
        engine().audio.SetVoiceLoop(mainVoice, loop);
    }
}

void AudioSource::Play() {
    playing = clip != nullptr;
    paused = false;
    startedAt = engine().time.RealTime();
    AudioSystem& audio = engine().audio;
    // The one-shots carry on, but un-paused like the restarted clip.
    audio.SetOwnerPaused(this, false);
    // Without a clip, Play amounts to stopping the main one.
    if (!playing) {
        audio.Stop(mainVoice);
        mainVoice = {};
        return;
    }
    AudioVoiceRequest request;
    request.clip = clip;
    request.owner = this;
    request.volume = volume;
    request.loop = loop;
    voiceVolume = volume;
    voiceLoop = loop;
    // Handing back the old handle restarts on the same voice, where the previous sound fades out
    // under the new one.
    mainVoice = audio.Start(request, mainVoice);
}

void AudioSource::Pause() {
    // A second Pause must not move pausedAt, or the time already spent paused would count as
    // played.
    if (playing && !paused) {
        paused = true;
        pausedAt = engine().time.RealTime();
    }
    engine().audio.SetOwnerPaused(this, true);
}

void AudioSource::UnPause() {
    if (paused) {
        // Started at 10, paused at 12 and resumed at 15, the start moves to 13, so at 16 the clip
        // is 3 seconds in.
        startedAt += engine().time.RealTime() - pausedAt;
        paused = false;
    }
    engine().audio.SetOwnerPaused(this, false);
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    engine().audio.StopOwner(this);
    mainVoice = {};
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    lastOneShotName = oneShot->name;
    ++oneShots;
    AudioVoiceRequest request;
    request.clip = oneShot;
    request.owner = this;
    request.volume = volume;
    request.scale = volumeScale;
    request.oneShot = true;
    engine().audio.Start(request);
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
    // A clip of length 0, such as a missing file's silent one, counts as playing until it is
    // paused or stopped.
    return loop || clip->length <= 0 || engine().time.RealTime() - startedAt < clip->length;
}

}  // namespace rr
