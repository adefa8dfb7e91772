/*
 * Start builds the row once: it sizes the panels, copies the stored unlocks into the roster, adds
 * the panels and jumps to the stored selection. After that the class stands between the panels and
 * the rest of the menu, opening alerts and starting the game on their behalf. The isUnlocking flag
 * is shared by the character panels, so a ceremony on one blocks taps on the others. A character's
 * index is also its panel's position, so the order in which panels are added must not change.
 */
#include "game/characters/CharactersScrollList2.h"

#include <algorithm>
#include <string>

#include "game/characters/CharacterUnlockAlertController2.h"
#include "game/characters/CharactersScrollListItem2.h"
#include "game/progress/GameDataController.h"
#include "game/run/Play.h"
#include "game/settings/VibrationManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"

namespace rr {

void CharactersScrollList2::Start() {
    gameDataController = GameDataController::instance;
    isUnlocking = false;
    if (scrollSnap == nullptr || gameDataController == nullptr || !characterItem) {
        engine().log.Error("CharactersScrollList2: needs its scroll control, its panel and the data store");
        return;
    }
    // Three panels fill the viewport's width at most.
    auto* viewport = scrollSnap->gameObject().GetComponent<RectTransform>();
    glm::vec2 area = viewport != nullptr ? viewport->sizeDelta : glm::vec2(900.0f, 300.0f);
    // The smaller limit wins: a 900 by 300 area gives 300, a 600 by 300 area gives 200.
    itemSize = std::min(area.y, area.x / 3.0f);
    if (outerCircleRectTransform != nullptr) {
        outerCircleRectTransform->sizeDelta = glm::vec2(itemSize + outerCircleAdditionalSize);
    }
    std::vector<bool> unlocked = gameDataController->GetCharactersUnlockStatus();
    // This must run before the panels are made, because each panel's Setup copies its record. The
    // shorter list ends the loop, so characters without a stored entry keep their flag.
    for (std::size_t i = 0; i < characters.size() && i < unlocked.size(); ++i) {
        characters[i].isUnlocked = unlocked[i];
    }
    scrollSnap->panelSize = glm::vec2(itemSize);
    scrollSnap->transitionEffects.clear();
    // The curve maps a panel's displacement to its scale: 1 at the centre and 0.7 one panel width
    // to either side. Both axes use it, so the panels keep their proportions.
    Curve curve{{{-itemSize, 0.7f}, {0.0f, 1.0f}, {itemSize, 0.7f}}};
    for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
        scrollSnap->transitionEffects.push_back({axis, curve, 0.7f, 1.0f});
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        GameObject& panel = scrollSnap->AddPanel(characterItem);
        panel.name = "Panel" + std::to_string(i);
        if (auto* item = panel.GetComponent<CharactersScrollListItem2>()) {
            item->Setup(characters[i], static_cast<int>(i), *this);
        }
    }
    if (tutorialItem) {
        scrollSnap->AddPanel(tutorialItem).name = "TutorialPanel";
    }
    scrollSnap->onSelectionChangeStart.Add(this, &CharactersScrollList2::HandlePanelSelecting);
    scrollSnap->onPanelSelected.Add(this, &CharactersScrollList2::HandlePanelSelected);
    int selected = gameDataController->GetSelectedCharacterIndex();
    // The clamp to 0..12 keeps a bad stored index inside the roster and off the tutorial's panel,
    // which follows the characters.
    scrollSnap->JumpToPanel(std::clamp(selected, 0, Characters::numberOfCharacters - 1));
    if (gameDataController->GetFirstOpenStatus()) {
        StartRoutine("WelcomeUnlock", WelcomeUnlock());
    }
}

Routine CharactersScrollList2::WelcomeUnlock() {
    co_await WaitSeconds{welcomeDelay};
    // Stored as the ceremony starts, unlock and cleared flag together: a game closed during the
    // ceremony keeps the free character instead of locking everything for good.
    gameDataController->StoreWelcomeUnlock(0);
    // StartUnlock stores a purchase only for a cost other than 0, so for the free character the
    // call above is the only store.
    if (CharactersScrollListItem2* free = ItemAt(0)) {
        free->StartUnlock();
    }
}

// Gives null for a position outside the row, and for a panel without a character item, so callers
// must allow for it.
CharactersScrollListItem2* CharactersScrollList2::ItemAt(int position) const {
    if (scrollSnap == nullptr || position < 0 || position >= static_cast<int>(scrollSnap->Panels().size())) {
        return nullptr;
    }
    return scrollSnap->Panels()[static_cast<std::size_t>(position)]
        ->GetComponent<CharactersScrollListItem2>();
}

int CharactersScrollList2::GetSelectedCharacterIndex() const {
    return scrollSnap != nullptr ? scrollSnap->CurrentPanel() : 0;
}

void CharactersScrollList2::ShowPlayIndicator() {
    if (CharactersScrollListItem2* item = ItemAt(GetSelectedCharacterIndex())) {
        item->ShowPlayIndicator();
    }
}

void CharactersScrollList2::GameStart() {
    if (play != nullptr) {
        play->GameStart();
    }
}

void CharactersScrollList2::ShowGoToShopAlertPanel() {
    if (goToShopPanel != nullptr) {
        goToShopPanel->SetActive(true);
    }
}

void CharactersScrollList2::ShowCharacterUnlockAlertPanel(std::int32_t cost) {
    if (characterUnlockAlertPanel == nullptr) {
        return;
    }
    characterUnlockAlertPanel->SetActive(true);
    if (auto* alert = characterUnlockAlertPanel->GetComponent<CharacterUnlockAlertController2>()) {
        // The item is looked up by the current panel, not passed in; this fits because a panel
        // asks for the alert only when tapped at the centre.
        alert->Setup(ItemAt(GetSelectedCharacterIndex()), cost);
    }
}

void CharactersScrollList2::HandlePanelSelecting() {
    isSelecting = true;
}

void CharactersScrollList2::HandlePanelSelected() {
    if (!isSelecting) {
        return;  // a move by code settles without a haptic
    }
    engine().log.Info("HandlePanelSelected");
    // Cleared so that one selection change gives one haptic; the next needs a new
    // HandlePanelSelecting.
    isSelecting = false;
    if (VibrationManager::instance != nullptr) {
        VibrationManager::instance->HapticFeedback(HapticKind::Selection);
    }
}

}  // namespace rr
