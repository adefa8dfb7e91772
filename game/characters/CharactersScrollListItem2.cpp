#include "game/characters/CharactersScrollListItem2.h"

#include <vector>

#include "game/characters/CharactersScrollList2.h"
#include "game/progress/GameDataController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace rr {

void CharactersScrollListItem2::Setup(const Character& record, int index, CharactersScrollList2& list) {
    character = record;
    characterIndex = index;
    charactersScrollList = &list;
    if (characterButtonObject != nullptr) {
        if (Image* picture = characterButtonObject->GetComponent<Image>()) {
            picture->sprite = character.unlockedSprite;
            picture->color = character.isUnlocked ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
        characterButtonObject->transform().localScale =
            character.isUnlocked ? character.unlockedScale : character.lockedScale;
    }
    if (lockIndicatorObject != nullptr) {
        bool locked = !character.isUnlocked && character.cost != 0;
        if (locked) {
            if (Image* image = lockIndicatorObject->GetComponent<Image>()) {
                image->sprite = lockSprite;
            }
        }
        lockIndicatorObject->SetActive(locked);
    }
    HidePlayIndicator();
}

void CharactersScrollListItem2::UnlockCharacter() {
    character.isUnlocked = true;
    if (GameDataController* store = GameDataController::instance) {
        std::vector<bool> unlocked = store->GetCharactersUnlockStatus();
        if (characterIndex >= 0 && static_cast<std::size_t>(characterIndex) < unlocked.size()) {
            unlocked[static_cast<std::size_t>(characterIndex)] = true;
            store->SetCharactersUnlockStatus(unlocked);
        }
    }
    if (charactersScrollList != nullptr) {
        charactersScrollList->characters[static_cast<std::size_t>(characterIndex)].isUnlocked = true;
    }
    if (characterButtonObject != nullptr) {
        if (Image* picture = characterButtonObject->GetComponent<Image>()) {
            picture->sprite = character.unlockedSprite;
            picture->color = glm::vec4(1.0f);
        }
        characterButtonObject->transform().localScale = character.unlockedScale;
    }
    if (lockIndicatorObject != nullptr) {
        lockIndicatorObject->SetActive(false);
    }
}

void CharactersScrollListItem2::ShowPlayIndicator() {
    if (playIndicatorObject != nullptr && !playIndicatorObject->activeSelf() && character.isUnlocked) {
        playIndicatorObject->SetActive(true);
        // Each showing plays the hint from its start.
        Animator* hint = playIndicatorObject->GetComponent<Animator>();
        if (hint != nullptr && hint->controller) {
            hint->Play(Animator::StringToHash(hint->controller->defaultState), 0.0f);
        }
    }
}

void CharactersScrollListItem2::HidePlayIndicator() {
    if (playIndicatorObject != nullptr) {
        playIndicatorObject->SetActive(false);
    }
}

}  // namespace rr
