#pragma once
// The main menu's elixir counter, which is also the button that opens the shop. It counts up or down
// to the balance, with its highlight and a sound, when it is told the balance changed (a character
// bought, the daily bonus claimed, the elixir-received message closed); otherwise it keeps its number.

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class AudioSource;
class GameDataController;
class Text;

class MenuElixirUI : public Behaviour {
public:
    Text* elixirText = nullptr;
    Animator* mainMenuAnimation = nullptr;         // slides the shop in
    Animator* elixirHighlightAnimation = nullptr;  // the counter's highlight
    AudioSource* sfxAudioSource = nullptr;
    AudioClipRef elixirChangeSound;
    float countDuration = 1.0f;  // seconds

    // The counter's button.
    void ShowShopPanel();
    void AnimateElixirText();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine AnimateElixirCount(std::int32_t prevElixir, std::int32_t currentElixir);
    std::int32_t ShownElixir() const;

    GameDataController* gameDataController = nullptr;
};

}  // namespace rr
