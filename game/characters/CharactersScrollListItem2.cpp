/*
 * Runs one carousel panel from its setup through to its unlock ceremony. Setup fills it from a
 * roster record and must come first, since the per-frame update and the tap handler do nothing
 * until it has stored the list. Each frame the panel derives its look from its place in the
 * snapping row. A tap scrolls the row, starts the game or opens an alert, depending on distance,
 * ownership and elixir. The ceremony runs as two timed routines side by side, and the list's
 * isUnlocking flag blocks taps on every panel until the second one ends.
 */
#include "game/characters/CharactersScrollListItem2.h"

#include <algorithm>
#include <cmath>

#include "game/characters/AssetManager.h"
#include "game/characters/CharactersScrollList2.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/GameDataController.h"
#include "game/services/AnalyticsManager.h"
#include "game/settings/SfxManager.h"
#include "game/settings/VibrationManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// The clip stem of a display name: the two names with a space lose it.
std::string Stem(const std::string& name) {
    if (name == "Paper Boat") {
        return "PaperBoat";
    }
    if (name == "Water Strider") {
        return "WaterStrider";
    }
    return name;
}

}  // namespace

// Keeps its own copy of the record but only a pointer to the list, so the list must outlive the
// panel. A later change of ownership has to reach both the copy and the list's record, as
// UnlockCharacter does.
void CharactersScrollListItem2::Setup(const Character& record, int index, CharactersScrollList2& list) {
    character = record;
    characterIndex = index;
    charactersScrollList = &list;
    gameDataController = GameDataController::instance;
    if (characterButtonObject != nullptr) {
        if (Image* picture = characterButtonObject->GetComponent<Image>()) {
            picture->sprite = character.unlockedSprite;
            // Wherever this class names a new sprite it also clears the frame, so none set for the
            // earlier sprite stays behind.
            picture->frame = nullptr;
            picture->color = character.isUnlocked ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
        characterButtonObject->transform().localScale =
            character.isUnlocked ? character.unlockedScale : character.lockedScale;
        displayAnimation = characterButtonObject->GetComponent<Animator>();
    }
    if (lockIndicatorObject != nullptr) {
        // A locked character with cost 0 is not for sale, so it shows neither padlock nor price.
        bool forSale = !character.isUnlocked && character.cost != 0;
        if (Image* image = lockIndicatorObject->GetComponent<Image>(); image != nullptr && forSale) {
            image->sprite = lockSprite;
            image->frame = nullptr;
        }
        lockIndicatorObject->SetActive(forSale);
    }
    if (priceText != nullptr) {
        bool forSale = !character.isUnlocked && character.cost != 0;
        priceText->text = forSale ? std::to_string(character.cost) : std::string();
        // Starts hidden even for a character on sale; Update shows it once the panel is centred.
        priceText->SetEnabled(false);
    }
    // The display animation: Ball and Leaf keep their own; the others take the packaged clip.
    if (displayAnimation != nullptr) {
        displayAnimation->controller = character.displayController;
        AssetManager* assets = AssetManager::instance;
        if (character.name != "Ball" && character.name != "Leaf" && assets != nullptr) {
            std::string stem = Stem(character.name);
            // "Paper Boat" looks up "PaperBoatDisplayAnimationAB" and puts it in place of
            // "PaperBoatDisplayAnimation". If the map has no such clip, the controller keeps its
            // own.
            if (AnimationClipRef clip =
                    AssetManager::Find(assets->characterAnimationClips, stem + "DisplayAnimationAB")) {
                displayAnimation->OverrideClip(stem + "DisplayAnimation", clip);
            }
        }
    }
    HidePlayIndicator();
}

// Signed, so callers take the absolute value. Without a list or a snap it returns 0, which the tap
// handler reads as centred.
float CharactersScrollListItem2::DistanceFromCentre() const {
    if (charactersScrollList == nullptr || charactersScrollList->scrollSnap == nullptr) {
        return 0.0f;
    }
    return charactersScrollList->scrollSnap->Displacement(characterIndex).x;
}

void CharactersScrollListItem2::Update() {
    if (charactersScrollList == nullptr || charactersScrollList->scrollSnap == nullptr) {
        return;
    }
    auto* rect = gameObject().GetComponent<RectTransform>();
    // The width divides the distance below, so a missing or zero width falls back to 1.
    float width = rect != nullptr && rect->sizeDelta.x > 0.0f ? rect->sizeDelta.x : 1.0f;
    float dx = DistanceFromCentre();
    bool centred = charactersScrollList->scrollSnap->CurrentPanel() == characterIndex;
    if (character.isUnlocked) {
        // The distance in panel widths: 50 off centre on a 200 wide panel gives 0.25, so the play
        // disc has alpha 0.75 and the other 0.25. From one full width outwards the clamp holds
        // them at 0 and 1.
        float d = std::fabs(dx) / width;
        if (playBackgroundImage != nullptr) {
            playBackgroundImage->color.a = std::clamp(1.0f - d, 0.0f, 1.0f);
        }
        if (nonPlayBackgroundImage != nullptr) {
            nonPlayBackgroundImage->color.a = std::clamp(d, 0.0f, 1.0f);
        }
    } else if (lockIndicatorObject != nullptr) {
        if (Image* image = lockIndicatorObject->GetComponent<Image>()) {
            const std::string& wanted = centred ? priceSprite : lockSprite;
            // Compared first, so the frame is cleared only when the panel enters or leaves the
            // centre, not on every update.
            if (image->sprite != wanted) {
                image->sprite = wanted;
                image->frame = nullptr;
            }
        }
        if (priceText != nullptr && priceText->enabled() != centred) {
            priceText->SetEnabled(centred);
        }
    }
    // Fast mode marks the centred panel alone; one that leaves the centre returns to the normal
    // tint and speed.
    bool turbo = centred && gameDataController != nullptr && gameDataController->GetFastModeStatus();
    const glm::vec4& tint = turbo ? fastModeColor : normalModeColor;
    for (Image* disc : {playBackgroundImage, nonPlayBackgroundImage}) {
        if (disc != nullptr) {
            // Only red, green and blue come from the tint. The alpha stays with the cross-fade
            // above, so the alpha of the two mode colours has no effect.
            disc->color = glm::vec4(glm::vec3(tint), disc->color.a);
        }
    }
    float speed = turbo ? 1.5f : 1.0f;
    if (displayAnimation != nullptr && displayAnimation->speed != speed) {
        displayAnimation->speed = speed;
    }
}

void CharactersScrollListItem2::HandleCharacterButtonClick() {
    if (charactersScrollList == nullptr || charactersScrollList->isUnlocking) {
        return;
    }
    // A distance of exactly 10 still counts as centred, while 10.5 scrolls the row instead. A
    // missing snap gives distance 0 and returns in this branch, so the GoToPanel call below never
    // meets a null snap.
    if (std::fabs(DistanceFromCentre()) <= epsilon) {
        PlaySound(buttonClickAudioClip, true);
        if (character.isUnlocked) {
            charactersScrollList->GameStart();
        } else {
            HandleUnlockCharacter();
        }
        return;
    }
    PlaySound(charcterSelectAudioClip, true);
    Haptic(HapticKind::Selection);
    charactersScrollList->scrollSnap->GoToPanel(characterIndex);
}

void CharactersScrollListItem2::HandleUnlockCharacter() {
    if (character.cost == 0 || gameDataController == nullptr) {
        return;  // the free character is never sold
    }
    // An exact balance is enough: with a cost of 250, 250 elixir opens the unlock alert and 249
    // the shop one.
    if (gameDataController->GetElixir() < character.cost) {
        charactersScrollList->ShowGoToShopAlertPanel();
    } else {
        charactersScrollList->ShowCharacterUnlockAlertPanel(character.cost);
    }
}

void CharactersScrollListItem2::StartUnlock() {
    if (charactersScrollList == nullptr) {
        return;
    }
    // A purchase is stored at confirmation, price and unlock together, so closing the game during
    // the ceremony loses neither; the ceremony only shows it. The welcome unlock is stored by the
    // carousel before it starts this.
    if (character.cost != 0 && gameDataController != nullptr) {
        // This comes before any change to the carousel, so a refused purchase leaves taps and
        // scrolling as they were.
        if (!gameDataController->StoreCharacterPurchase(characterIndex, character.cost)) {
            // Not bought: the character stays locked, the elixir stays, and the save notice says why.
            return;
        }
        gameDataController->AnimateElixirUI();
    }
    // Set here and cleared only at the end of ShowSecondParticleEffects; every path past this
    // point must reach that routine, or the carousel stays blocked.
    charactersScrollList->isUnlocking = true;
    if (ScrollSnap* snap = charactersScrollList->scrollSnap) {
        snap->SetEnabled(false);
        snap->horizontalDragging = false;
    }
    // Not a one-shot, so the end of the ceremony can stop it.
    PlaySound(charcterUnlockAudioClip, false);
    if (firstParticleEffects != nullptr) {
        firstParticleEffects->SetActive(true);
    }
    // Counted from here, the second effect appears at 1.2 seconds, the character is revealed at
    // 2.2, the first effect goes at 2.4, and the second goes at 3.2 as the carousel is released. A
    // change to one routine's waits must keep the reveal ahead of the release.
    StartRoutine("ShowFirstParticleEffects", ShowFirstParticleEffects());
    StartRoutine("ShowSecondParticleEffects", ShowSecondParticleEffects());
}

Routine CharactersScrollListItem2::ShowFirstParticleEffects() {
    co_await WaitSeconds{2.2};
    UnlockCharacter();
    co_await WaitSeconds{0.2};
    if (firstParticleEffects != nullptr) {
        firstParticleEffects->SetActive(false);
    }
}

Routine CharactersScrollListItem2::ShowSecondParticleEffects() {
    co_await WaitSeconds{1.2};
    if (secondParticleEffects != nullptr) {
        secondParticleEffects->SetActive(true);
    }
    co_await WaitSeconds{2.0};
    if (secondParticleEffects != nullptr) {
        secondParticleEffects->SetActive(false);
    }
    if (SfxManager::instance != nullptr) {
        SfxManager::instance->Stop();
    }
    // Undoes what StartUnlock did to the snap, so the row can be dragged again.
    if (ScrollSnap* snap = charactersScrollList->scrollSnap) {
        snap->horizontalDragging = true;
        snap->SetEnabled(true);
    }
    charactersScrollList->isUnlocking = false;
}

void CharactersScrollListItem2::UnlockCharacter() {
    character.isUnlocked = true;
    if (charactersScrollList != nullptr) {
        // CarouselHint reads this record, so its text turns from the price to the start prompt on
        // its next update. The index must lie within the roster.
        charactersScrollList->characters[static_cast<std::size_t>(characterIndex)].isUnlocked = true;
    }
    if (characterButtonObject != nullptr) {
        if (Image* picture = characterButtonObject->GetComponent<Image>()) {
            picture->color = glm::vec4(1.0f);
        }
        characterButtonObject->transform().localScale = character.unlockedScale;
    }
    if (playBackgroundImage != nullptr) {
        // Update leaves the disc alphas alone while the character is locked, so the full play look
        // is set here; from now on the cross-fade drives them.
        playBackgroundImage->color.a = 1.0f;
    }
    if (nonPlayBackgroundImage != nullptr) {
        nonPlayBackgroundImage->color.a = 0.0f;
    }
    if (lockIndicatorObject != nullptr) {
        lockIndicatorObject->SetActive(false);
    }
    // Cost 0 means the welcome unlock: it sends no design event and earns the first-game
    // achievement instead of counting towards the skin ones.
    if (character.cost != 0) {
        if (AnalyticsManager* analytics = AnalyticsManager::instance) {
            analytics->ReportDesignEvent(
                analytics->FormatDesignEvent(AnalyticsEventType::CharacterUnlock, {character.name}));
        }
    }
    if (AchievementsManager* achievements = AchievementsManager::instance) {
        if (character.cost != 0) {
            if (gameDataController != nullptr) {
                // The count is read after StartUnlock has stored the purchase.
                achievements->ReportSkinUnlocks(gameDataController->GetNumberOfUnlockedCharacters());
            }
        } else {
            achievements->ReportAchievement(AchievementType::FirstGame);
        }
    }
    Haptic(HapticKind::Success);
}

void CharactersScrollListItem2::PlaySound(const AudioClipRef& clip, bool isOneShot) {
    // With no sound service or no clip the call does nothing, so a panel may leave any of its
    // clips unset.
    if (SfxManager::instance != nullptr && clip) {
        SfxManager::instance->Play(clip, isOneShot);
    }
}

void CharactersScrollListItem2::Haptic(HapticKind kind) {
    if (VibrationManager::instance != nullptr) {
        VibrationManager::instance->HapticFeedback(kind);
    }
}

void CharactersScrollListItem2::ShowPlayIndicator() {
    if (playIndicatorObject != nullptr && !playIndicatorObject->activeSelf() && character.isUnlocked) {
        playIndicatorObject->SetActive(true);
        // Each showing plays the hint from its start.
        if (Animator* hint = playIndicatorObject->GetComponent<Animator>()) {
            hint->PlayDefault();
        }
    }
}

void CharactersScrollListItem2::HidePlayIndicator() {
    if (playIndicatorObject != nullptr) {
        playIndicatorObject->SetActive(false);
    }
}

}  // namespace rr
