/*
 * Plays interface sounds through one audio source, for button clicks and for callers that use the
 * shared instance. Start sets that instance, keeps the object across scenes and fetches the store
 * and the source. Play checks the sound switch at each call, so before Start it stays silent.
 */
#include "game/settings/SfxManager.h"

#include "game/progress/GameDataController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace rr {

SfxManager* SfxManager::instance = nullptr;

void SfxManager::OnEnable() {
    engine().ui.onButtonClick.Add(this, &SfxManager::HandleButtonClick);
}

void SfxManager::OnDisable() {
    engine().ui.onButtonClick.Remove(this, &SfxManager::HandleButtonClick);
}

void SfxManager::HandleButtonClick(Button& button) {
    if (button.clickSound && buttonClickAudioClip) {
        Play(buttonClickAudioClip, true);
    }
}

void SfxManager::Start() {
    instance = this;
    engine().KeepAcrossSceneLoads(gameObject());
    gameDataController = GameDataController::instance;
    if (audioSource == nullptr) {
        // A source assigned beforehand is kept; the lookup only fills a gap.
        audioSource = gameObject().GetComponent<AudioSource>();
    }
}

void SfxManager::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a later instance is not lost when
    // an earlier one goes.
    if (instance == this) {
        instance = nullptr;
    }
}

void SfxManager::Play(const AudioClipRef& audioClip, bool isOneShot) {
    if (gameDataController == nullptr || !gameDataController->GetMusicStatus() || audioSource == nullptr) {
        return;
    }
    if (isOneShot) {
        audioSource->PlayOneShot(audioClip);
        return;
    }
    audioSource->clip = audioClip;
    audioSource->Play();
}

void SfxManager::Stop() {
    if (audioSource != nullptr) {
        audioSource->Stop();
    }
}

}  // namespace rr
