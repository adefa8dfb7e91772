#pragma once
// One character panel of the carousel: the tappable picture (a silhouette while locked), the padlock
// or the price tag with its price over a character for sale, the play hint over one the player owns, two
// background discs that cross-fade with the distance from the centre, and the two-stage unlock ceremony.

#include <string>

#include <glm/glm.hpp>

#include "game/characters/Character.h"
#include "game/settings/HapticKind.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class CharactersScrollList2;
class GameDataController;
class Image;
class Text;

class CharactersScrollListItem2 : public Behaviour {
public:
    static constexpr float epsilon = 10.0f;  // reference pixels from the centre that count as centred

    GameObject* characterButtonObject = nullptr;
    GameObject* lockIndicatorObject = nullptr;
    GameObject* playIndicatorObject = nullptr;
    GameObject* firstParticleEffects = nullptr;
    GameObject* secondParticleEffects = nullptr;
    Image* playBackgroundImage = nullptr;
    Image* nonPlayBackgroundImage = nullptr;
    glm::vec4 normalModeColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 fastModeColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    AudioClipRef charcterSelectAudioClip;
    AudioClipRef charcterUnlockAudioClip;
    AudioClipRef buttonClickAudioClip;
    std::string lockSprite = "Padlock";
    std::string priceSprite = "UiPriceTag";
    // The price written on the tag: shown with the tag, while the character for sale is centred.
    Text* priceText = nullptr;

    Character character;
    CharactersScrollList2* charactersScrollList = nullptr;
    int characterIndex = 0;

    void Setup(const Character& record, int index, CharactersScrollList2& list);
    // The picture's tap: a side panel comes to the centre; the centred one swims or is offered.
    void HandleCharacterButtonClick();
    void StartUnlock();
    // The ceremony's reveal: the character, already stored as owned, shows in colour without the
    // padlock.
    void UnlockCharacter();
    // The hint shows only over an owned character, and a showing hint is not restarted.
    void ShowPlayIndicator();
    void HidePlayIndicator();

protected:
    void Update() override;

private:
    float DistanceFromCentre() const;
    void HandleUnlockCharacter();
    Routine ShowFirstParticleEffects();
    Routine ShowSecondParticleEffects();
    // Through the sound and vibration services, so their switches govern them.
    void PlaySound(const AudioClipRef& clip, bool isOneShot);
    void Haptic(HapticKind kind);

    GameDataController* gameDataController = nullptr;
    Animator* displayAnimation = nullptr;
};

}  // namespace rr
