/*
 * Shows the store's elixir balance and animates it towards a new one when OnElixirAnimate is
 * raised. Start writes the balance at once; after that the number on screen is itself the starting
 * point of the next count, read back by ShownElixir. The subscription follows the enabled state,
 * so a disabled counter hears nothing.
 */
#include "game/characters/MenuElixirUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "game/characters/ShopController.h"
#include "game/progress/GameDataController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace rr {

void MenuElixirUI::Start() {
    gameDataController = GameDataController::instance;
    if (gameDataController == nullptr) {
        engine().log.Error("MenuElixirUI: no data store; the counter shows 0");
        return;
    }
    // OnEnable skipped this on its first run because the store pointer was still null; later
    // enablings add it again after OnDisable removed it.
    gameDataController->OnElixirAnimate.Add(this, &MenuElixirUI::AnimateElixirText);
    if (elixirText != nullptr) {
        elixirText->text = std::to_string(gameDataController->GetElixir());
    }
}

void MenuElixirUI::OnEnable() {
    // The first enabling comes before Start, which subscribes.
    if (gameDataController != nullptr) {
        gameDataController->OnElixirAnimate.Add(this, &MenuElixirUI::AnimateElixirText);
    }
}

void MenuElixirUI::OnDisable() {
    if (gameDataController != nullptr) {
        gameDataController->OnElixirAnimate.Remove(this, &MenuElixirUI::AnimateElixirText);
    }
}

void MenuElixirUI::ShowShopPanel() {
    ShopController::SlideUp(mainMenuAnimation);
}

std::int32_t MenuElixirUI::ShownElixir() const {
    std::int32_t shown = 0;
    if (elixirText != nullptr) {
        const std::string& text = elixirText->text;
        // Reads the leading digits only; with no number, or one beyond int32, it reports an error.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
        if (error != std::errc()) {
            shown = 0;  // never a number yet: count from nothing
        }
    }
    return shown;
}

void MenuElixirUI::AnimateElixirText() {
    if (gameDataController == nullptr) {
        return;
    }
    // A count that is still running hands over at the number it shows; the new one ends at the
    // newest balance.
    std::int32_t from = ShownElixir();
    StopRoutine("AnimateElixirCount");
    StartRoutine("AnimateElixirCount", AnimateElixirCount(from, gameDataController->GetElixir()));
    if (elixirHighlightAnimation != nullptr) {
        elixirHighlightAnimation->Play("ElixirChangeAnimation", 0.0f);
    }
    if (sfxAudioSource != nullptr && elixirChangeSound != nullptr) {
        sfxAudioSource->PlayOneShot(elixirChangeSound);
    }
}

Routine MenuElixirUI::AnimateElixirCount(std::int32_t prevElixir, std::int32_t currentElixir) {
    float elapsed = 0.0f;
    // A zero or negative duration falls back to one second, which keeps the division below valid.
    float duration = countDuration > 0.0f ? countDuration : 1.0f;
    // In double: the difference of two int32 balances does not fit an int32.
    const double span = static_cast<double>(currentElixir) - prevElixir;
    for (;;) {
        elapsed += engine().time.DeltaTime();
        float progress = elapsed / duration;
        if (progress >= 1.0f) {
            break;
        }
        if (elixirText != nullptr) {
            // Cuts towards zero: from 100 to 110 at progress 0.25 gives 102.5, shown as 102.
            elixirText->text =
                std::to_string(static_cast<std::int64_t>(std::trunc(prevElixir + span * progress)));
        }
        co_await NextFrame{};
    }
    // The loop leaves before writing at full progress, so the exact balance is written here
    // without rounding.
    if (elixirText != nullptr) {
        elixirText->text = std::to_string(currentElixir);
    }
}

}  // namespace rr
