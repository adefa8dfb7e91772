#include "game/characters/CarouselHint.h"

#include <string>

#include "game/characters/CharactersScrollList2.h"
#include "game/localization/LocalizationManager.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

enum State { kPlayable, kPriced, kLocked };

}  // namespace

void CarouselHint::OnEnable() {
    LocalizationManager::OnLanguageLoaded.Add(this, &CarouselHint::MarkStale);
    // A language loaded while this was disabled went unheard, so enabling forces a rewrite.
    stale = true;
}

void CarouselHint::OnDisable() {
    LocalizationManager::OnLanguageLoaded.Remove(this, &CarouselHint::MarkStale);
}

void CarouselHint::Update() {
    if (charactersScrollList2 == nullptr || hintText == nullptr) {
        return;
    }
    int index = charactersScrollList2->GetSelectedCharacterIndex();
    int state = kPlayable;
    // Past the characters lies the tutorial's entry, which a tap starts as well.
    if (index >= 0 && static_cast<std::size_t>(index) < charactersScrollList2->characters.size()) {
        const Character& character = charactersScrollList2->characters[static_cast<std::size_t>(index)];
        // Ownership is tested before the price, so an owned character costing 250 is playable. A
        // locked one with cost 0 is kLocked.
        state = character.isUnlocked ? kPlayable : character.cost > 0 ? kPriced : kLocked;
    }
    if (stale || index != shownIndex || state != shownState) {
        Refresh(index, state);
    }
}

void CarouselHint::Refresh(int index, int state) {
    stale = false;
    shownIndex = index;
    shownState = state;
    if (state == kPriced) {
        const Character& character = charactersScrollList2->characters[static_cast<std::size_t>(index)];
        // The unlock alert's own words, without its question.
        hintText->text = LocalizationManager::TextOf("unlockMsg") + " " + std::to_string(character.cost) +
                         " " + LocalizationManager::TextOf("elixirLower");
    } else if (state == kLocked) {
        // Only the free character is locked without a price, and only until its welcome unlock:
        // it is the player's already, so it is never called locked.
        hintText->text.clear();
    } else {
        hintText->text = LocalizationManager::TextOf("tap_to_start");
    }
}

}  // namespace rr
