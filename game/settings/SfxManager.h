#pragma once
// Plays the interface's sound effects on one source, only while the sound switch is on. Kept across
// scene loads. Every button click plays `buttonClickAudioClip`, save a button's that sounds by itself.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class AudioSource;
class Button;
class GameDataController;

class SfxManager : public Behaviour {
public:
    static SfxManager* instance;

    AudioSource* audioSource = nullptr;
    GameDataController* gameDataController = nullptr;
    AudioClipRef buttonClickAudioClip;

    // A one-shot plays over whatever the source plays; otherwise the clip replaces the source's
    // clip and starts, so that Stop can end it.
    void Play(const AudioClipRef& audioClip, bool isOneShot);
    void Stop();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleButtonClick(Button& button);
};

}  // namespace rr
