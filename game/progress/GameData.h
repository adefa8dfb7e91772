#pragma once
// The game's whole state in memory, in the order the store loads it. Fields marked "memory" are
// never stored and start at zero every app run.

#include <cstdint>
#include <vector>

#include "game/progress/CharacterUnlockNotificationStatus.h"
#include "platform/device/LocalDateTime.h"
#include "platform/device/SystemLanguage.h"

namespace rr {

struct GameData {
    bool isFirstOpen = false;
    bool isFirstGame = false;
    std::int32_t currentScore = 0;  // memory
    std::int32_t highScore = 0;
    std::int32_t fastModeHighScore = 0;
    bool music = false;
    bool tutorialWatched = false;
    std::int32_t sessionElixir = 0;  // memory
    std::int32_t totalElixir = 0;
    std::int32_t elixirBought = 0;  // memory
    std::vector<bool> charactersUnlockStatus;
    std::int32_t selectedCharacterIndex = 0;
    LocalDateTime lastVideoAdShownTime;
    CharacterUnlockNotificationStatus characterUnlockNotificationStatus =
        CharacterUnlockNotificationStatus::NotShown;
    SystemLanguage language = SystemLanguage::English;
    bool vibration = false;
    std::int32_t numberOfSessionsPlayed = 0;  // memory
    std::int32_t numberOfGamesPlayed = 0;
    bool isFastMode = false;
    bool fastModeSelected = false;
    bool hasUserGivenAdConsent = false;
    bool adConsentAnswered = false;
    // Comfort options; all off until the player turns one on.
    bool reducedMotion = false;
    bool highContrast = false;
    bool largerText = false;
};

}  // namespace rr
