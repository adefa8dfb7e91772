#pragma once
// The single owner of the game's stored state. Created in the first scene and kept across scene
// loads; at creation it loads every key into one GameData record. Each setter updates the record and
// writes its one key at once; the two unlocks write their keys together, in one transaction, and a
// purchase the store refuses changes nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/GameData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class GameDataController : public Behaviour {
public:
    static GameDataController* instance;

    static constexpr const char* firstOpenKey = "FirstOpen";
    static constexpr const char* firstGameKey = "FirstGame";
    static constexpr const char* highScoreKey = "HighScore";
    static constexpr const char* fastModeHighScoreKey = "FastModeHighScore";
    static constexpr const char* musicKey = "Music";
    static constexpr const char* tutorialWatchedKey = "TutorialWatched";
    static constexpr const char* charactersUnlockStatusKey = "CharactersUnlocked";
    static constexpr const char* elixirKey = "Elixir";
    static constexpr const char* selectedCharacterKey = "SelectedCharacter";
    static constexpr const char* lastVideoAdShownTimeKey = "LastVideoAdShownTime";
    static constexpr const char* languageKey = "Language";
    static constexpr const char* vibrationKey = "Vibration";
    static constexpr const char* numberOfGamesPlayedKey = "NumberOfGamesPlayed";
    static constexpr const char* fastModeKey = "FastMode";
    static constexpr const char* fastModeSelectedKey = "FastModeSelected";
    static constexpr const char* adConsentKey = "AdConsent";
    // 1 once the consent question has been answered, whichever the answer ("AdConsent" keeps its
    // meaning: 1 for personalised ads accepted). Absent for a player who accepted before it existed.
    static constexpr const char* adConsentAnsweredKey = "AdConsentAnswered";
    static constexpr const char* reducedMotionKey = "ReducedMotion";
    static constexpr const char* highContrastKey = "HighContrast";
    static constexpr const char* largerTextKey = "LargerText";
    // Where an unlock list that could not be read is kept, so no later unlock loses it.
    static constexpr const char* unreadableUnlockStatusKey = "CharactersUnlockedUnreadable";
    static constexpr const char* trueString = "true";
    static constexpr const char* falseString = "false";

    GameDataController();

    GameData gameData;
    int numberOfCharacters;
    char seperator = ',';

    Event<> OnElixirUpdate;
    Event<> OnElixirAnimate;
    Event<> OnFastModeSelected;

    void SetFirstOpenStatus(bool value);
    bool GetFirstOpenStatus() const { return gameData.isFirstOpen; }
    void SetFirstGameStatus(bool value);
    bool GetFirstGameStatus() const { return gameData.isFirstGame; }

    void SubmitNewScore(std::int32_t score);
    std::int32_t GetHighScore() const;
    std::int32_t GetNormalModeHighScore() const { return gameData.highScore; }
    std::int32_t GetFastModeHighScore() const { return gameData.fastModeHighScore; }
    void SetHighScore(std::int32_t value);
    void SetFastModeHighScore(std::int32_t value);
    std::int32_t GetCurrentScore() const { return gameData.currentScore; }

    void SetMusicStatus(bool value);
    bool GetMusicStatus() const { return gameData.music; }
    void SetTutorialStatus(bool value);
    bool GetTutorialStatus() const { return gameData.tutorialWatched; }

    void SetCharactersUnlockStatus(std::vector<bool> status);
    std::vector<bool> GetCharactersUnlockStatus() const { return gameData.charactersUnlockStatus; }
    bool GetCharacterUnlockStatus(int index) const;
    int GetNumberOfUnlockedCharacters() const;
    // The free character's welcome: its unlock and the end of the first opening reach the store
    // together, so a game closed at any moment has either both or neither (and welcomes again).
    void StoreWelcomeUnlock(int index);
    // A bought character: its unlock and the balance less its price (never below 0) reach the store
    // together; then OnElixirUpdate is raised. False when the store refused them: then nothing changed.
    bool StoreCharacterPurchase(int index, std::int32_t cost);

    // With a cause, a balance that reached the store is traced as an "elixir" event.
    void SetElixir(std::int32_t value, const char* cause = nullptr);
    std::int32_t GetElixir() const { return gameData.totalElixir; }
    void UpdateAllElixirs(std::int32_t sessionElixir, std::int32_t totalElixir);
    // A run's balance so far, stored while the run goes on (the game sent away or closed): only the
    // balance is written, nothing is announced, and a later commit of the same run stores its own
    // total over it, so no elixir counts twice.
    void StoreRunElixirSoFar(std::int32_t totalElixir);
    std::int32_t GetSessionElixir() const { return gameData.sessionElixir; }
    void SetElixirBought(std::int32_t value) { gameData.elixirBought = value; }
    std::int32_t GetElixirBought() const { return gameData.elixirBought; }
    void AnimateElixirUI() { OnElixirAnimate.Raise(); }

    void SetSelectedCharacterIndex(std::int32_t index);
    std::int32_t GetSelectedCharacterIndex() const { return gameData.selectedCharacterIndex; }

    void SetLastVideoAdShownTime(const LocalDateTime& time);
    LocalDateTime GetLastVideoAdShownTime() const { return gameData.lastVideoAdShownTime; }

    void SetCharacterUnlockNotificationStatus(CharacterUnlockNotificationStatus status) {
        gameData.characterUnlockNotificationStatus = status;
    }
    CharacterUnlockNotificationStatus GetCharacterUnlockNotificationStatus() const {
        return gameData.characterUnlockNotificationStatus;
    }

    void SetLanguage(SystemLanguage language);
    SystemLanguage GetLanguage() const { return gameData.language; }
    void SetVibrationStatus(bool value);
    bool GetVibrationStatus() const { return gameData.vibration; }
    void SetNumberOfGamesPlayed(std::int32_t value);
    std::int32_t GetNumberOfGamesPlayed() const { return gameData.numberOfGamesPlayed; }
    void SetNumberOfSessionsPlayed(std::int32_t value) { gameData.numberOfSessionsPlayed = value; }
    std::int32_t GetNumberOfSessionsPlayed() const { return gameData.numberOfSessionsPlayed; }
    void SetFastModeStatus(bool value);
    bool GetFastModeStatus() const { return gameData.isFastMode; }
    void SetFastModeSelectedStatus(bool value);
    bool GetFastModeSelectedStatus() const { return gameData.fastModeSelected; }
    void SetAdConsentStatus(bool value);
    bool GetAdConsentStatus() const { return gameData.hasUserGivenAdConsent; }
    void SetAdConsentAnswered();
    // Accepted or declined: the game goes on either way.
    bool IsAdConsentAnswered() const { return gameData.adConsentAnswered || gameData.hasUserGivenAdConsent; }
    // The comfort options take effect at once, in every scene (ComfortOptions).
    void SetReducedMotionStatus(bool value);
    bool GetReducedMotionStatus() const { return gameData.reducedMotion; }
    void SetHighContrastStatus(bool value);
    bool GetHighContrastStatus() const { return gameData.highContrast; }
    void SetLargerTextStatus(bool value);
    bool GetLargerTextStatus() const { return gameData.largerText; }

    // The stored text form of an unlock list and back; every piece counts, empty ones too.
    std::string EncodeBoolArray(const std::vector<bool>& values) const;
    std::vector<bool> DecodeBoolArray(std::string_view text) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Load();
    void LoadUnlockStatus();
    void LoadLastVideoAdShownTime();
    void LoadLanguage();
    void LoadComfortOptions();
    // The record's unlock list with `index` unlocked; false (logged) outside the roster.
    bool WithUnlocked(int index, std::vector<bool>& unlocked) const;
    bool ReadBool(const char* key) const;
    void StoreBool(const char* key, bool value);
};

}  // namespace rr
