#include "game/progress/GameDataController.h"

#include "game/characters/Characters.h"
#include "game/localization/SupportedLanguages.h"
#include "game/progress/BoolListText.h"
#include "game/progress/ElixirMath.h"
#include "game/services/SocialPlatformsManager.h"
#include "game/settings/ComfortOptions.h"
#include "platform/engine/Engine.h"

namespace rr {

GameDataController* GameDataController::instance = nullptr;

// The roster size is fixed here, before Awake runs Load, because LoadUnlockStatus sizes the unlock
// list by it.
GameDataController::GameDataController() : numberOfCharacters(Characters::numberOfCharacters) {}

void GameDataController::Awake() {
    engine().time.SetTargetFrameRate(60);
    instance = this;
    engine().KeepAcrossSceneLoads(gameObject());
    Load();
}

void GameDataController::OnDestroy() {
    // If a later controller has taken over the pointer, destroying this one must not clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

// Any stored number other than 0 reads as true. The loaders check HasKey first, so a missing key
// is handled by them and not here.
bool GameDataController::ReadBool(const char* key) const {
    return engine().prefs.GetInt(key) != 0;
}

void GameDataController::StoreBool(const char* key, bool value) {
    engine().prefs.SetInt(key, value ? 1 : 0);
}

// ---- load ----

void GameDataController::Load() {
    PreferencesStore& prefs = engine().prefs;
    gameData = GameData{};

    if (prefs.HasKey(firstOpenKey)) {
        gameData.isFirstOpen = ReadBool(firstOpenKey);
    } else {
        // A store without its first-open mark belongs to no known install: start from nothing.
        prefs.DeleteAll();
        SetFirstOpenStatus(true);
    }
    if (prefs.HasKey(firstGameKey)) {
        gameData.isFirstGame = ReadBool(firstGameKey);
    } else {
        SetFirstGameStatus(true);
    }
    if (prefs.HasKey(highScoreKey)) {
        gameData.highScore = prefs.GetInt(highScoreKey);
    }
    if (prefs.HasKey(fastModeHighScoreKey)) {
        gameData.fastModeHighScore = prefs.GetInt(fastModeHighScoreKey);
    }
    if (prefs.HasKey(musicKey)) {
        gameData.music = ReadBool(musicKey);
        engine().audio.SetPaused(!gameData.music);
    } else {
        SetMusicStatus(true);
    }
    if (prefs.HasKey(tutorialWatchedKey)) {
        gameData.tutorialWatched = ReadBool(tutorialWatchedKey);
    } else {
        SetTutorialStatus(false);
    }
    LoadUnlockStatus();
    if (prefs.HasKey(elixirKey)) {
        gameData.totalElixir = prefs.GetInt(elixirKey);
    } else {
        SetElixir(0);
    }
    if (prefs.HasKey(selectedCharacterKey)) {
        gameData.selectedCharacterIndex = prefs.GetInt(selectedCharacterKey);
    }
    LoadLastVideoAdShownTime();
    LoadLanguage();
    if (prefs.HasKey(vibrationKey)) {
        gameData.vibration = ReadBool(vibrationKey);
    } else {
        SetVibrationStatus(true);
    }
    if (prefs.HasKey(numberOfGamesPlayedKey)) {
        gameData.numberOfGamesPlayed = prefs.GetInt(numberOfGamesPlayedKey);
    } else {
        SetNumberOfGamesPlayed(0);
    }
    if (prefs.HasKey(fastModeKey)) {
        gameData.isFastMode = ReadBool(fastModeKey);
    } else {
        SetFastModeStatus(false);
    }
    if (prefs.HasKey(fastModeSelectedKey)) {
        gameData.fastModeSelected = ReadBool(fastModeSelectedKey);
    } else {
        SetFastModeSelectedStatus(false);
    }
    gameData.numberOfSessionsPlayed = 0;
    gameData.characterUnlockNotificationStatus = CharacterUnlockNotificationStatus::NotShown;
    if (prefs.HasKey(adConsentKey)) {
        gameData.hasUserGivenAdConsent = ReadBool(adConsentKey);
    } else {
        SetAdConsentStatus(false);
    }
    // Written only by an answer, so a store from before the question had two answers stays as it was.
    gameData.adConsentAnswered = prefs.HasKey(adConsentAnsweredKey) && ReadBool(adConsentAnsweredKey);
    LoadComfortOptions();
}

void GameDataController::LoadComfortOptions() {
    // Missing keys stay missing: a player who never touched these options stores nothing new.
    PreferencesStore& prefs = engine().prefs;
    gameData.reducedMotion = prefs.HasKey(reducedMotionKey) && ReadBool(reducedMotionKey);
    gameData.highContrast = prefs.HasKey(highContrastKey) && ReadBool(highContrastKey);
    gameData.largerText = prefs.HasKey(largerTextKey) && ReadBool(largerTextKey);
    // Applied even when all three options are off, so the engine is given the loaded state either
    // way.
    ComfortOptions::Apply(engine(), gameData);
}

void GameDataController::LoadUnlockStatus() {
    PreferencesStore& prefs = engine().prefs;
    bool present = prefs.HasKey(charactersUnlockStatusKey);
    std::string text = prefs.GetString(charactersUnlockStatusKey);
    bool wellFormed = true;
    std::vector<bool> decoded = BoolListText::Decode(text, seperator, &wellFormed);
    std::vector<bool> fitted(static_cast<std::size_t>(numberOfCharacters), false);
    for (std::size_t i = 0; present && i < decoded.size() && i < fitted.size(); ++i) {
        fitted[i] = decoded[i];
    }
    if (present && !wellFormed) {
        // Not ours to judge: it stays as it is (a copy kept aside too) until the player next unlocks
        // a character, and the free one stays playable meanwhile.
        engine().log.Warning("Stored \"" + std::string(charactersUnlockStatusKey) + "\" is unreadable (\"" +
                             text + "\"); kept as it is, and under \"" + unreadableUnlockStatusKey + "\"");
        if (!prefs.HasKey(unreadableUnlockStatusKey)) {
            prefs.SetString(unreadableUnlockStatusKey, text);
        }
        // Once welcomed, the free character is always playable: without it no run can start.
        if (!gameData.isFirstOpen && !fitted.empty()) {
            fitted[0] = true;
        }
        gameData.charactersUnlockStatus = std::move(fitted);
    } else if (present && static_cast<int>(decoded.size()) == numberOfCharacters) {
        gameData.charactersUnlockStatus = std::move(decoded);
    } else {
        // Absent (all locked), or the roster changed size since the list was written: keep what
        // fits, in order.
        SetCharactersUnlockStatus(std::move(fitted));
    }
}

void GameDataController::LoadLastVideoAdShownTime() {
    PreferencesStore& prefs = engine().prefs;
    if (prefs.HasKey(lastVideoAdShownTimeKey)) {
        std::string text = prefs.GetString(lastVideoAdShownTimeKey);
        if (auto parsed = LocalDateTime::Parse(text, engine().device.CultureLocale(), &engine().log)) {
            gameData.lastVideoAdShownTime = *parsed;
            return;
        }
        engine().log.Warning("Stored \"" + std::string(lastVideoAdShownTimeKey) +
                             "\" is not a date-time (\"" + text + "\"); treated as never");
    }
    // Reached both when the key is missing and when its text cannot be parsed. The unreadable text
    // is overwritten with the minimum date.
    SetLastVideoAdShownTime(LocalDateTime::MinValue());
}

void GameDataController::LoadLanguage() {
    PreferencesStore& prefs = engine().prefs;
    if (prefs.HasKey(languageKey)) {
        gameData.language = static_cast<SystemLanguage>(prefs.GetInt(languageKey));
        return;
    }
    SystemLanguage device = engine().device.Language();
    // The device language is consulted only while no language is stored. The choice is then saved,
    // so a later change on the device does not alter it.
    SetLanguage(SupportedLanguages::Contains(device) ? device : SystemLanguage::English);
}

// ---- encodings ----

std::string GameDataController::EncodeBoolArray(const std::vector<bool>& values) const {
    return BoolListText::Encode(values, seperator);
}

std::vector<bool> GameDataController::DecodeBoolArray(std::string_view text) const {
    return BoolListText::Decode(text, seperator);
}

// ---- operations ----

void GameDataController::SetFirstOpenStatus(bool value) {
    gameData.isFirstOpen = value;
    StoreBool(firstOpenKey, value);
}

void GameDataController::SetFirstGameStatus(bool value) {
    gameData.isFirstGame = value;
    StoreBool(firstGameKey, value);
}

void GameDataController::SubmitNewScore(std::int32_t score) {
    gameData.currentScore = score;
    bool newBest = false;
    if (gameData.isFastMode) {
        if (score > gameData.fastModeHighScore) {
            SetFastModeHighScore(score);
            newBest = true;
        }
    } else if (score > gameData.highScore) {
        SetHighScore(score);
        newBest = true;
    }
    // The board hears a new best when it is made, not only when the next run starts, so the
    // leaderboard opened after this run already shows it.
    if (newBest && SocialPlatformsManager::instance != nullptr) {
        SocialPlatformsManager::instance->ReportHighScore(score);
    }
}

std::int32_t GameDataController::GetHighScore() const {
    return gameData.isFastMode ? gameData.fastModeHighScore : gameData.highScore;
}

void GameDataController::SetHighScore(std::int32_t value) {
    gameData.highScore = value;
    engine().prefs.SetInt(highScoreKey, value);
}

void GameDataController::SetFastModeHighScore(std::int32_t value) {
    gameData.fastModeHighScore = value;
    engine().prefs.SetInt(fastModeHighScoreKey, value);
}

void GameDataController::SetMusicStatus(bool value) {
    gameData.music = value;
    StoreBool(musicKey, value);
    engine().audio.SetPaused(!value);
}

void GameDataController::SetTutorialStatus(bool value) {
    gameData.tutorialWatched = value;
    StoreBool(tutorialWatchedKey, value);
}

void GameDataController::SetCharactersUnlockStatus(std::vector<bool> status) {
    gameData.charactersUnlockStatus = std::move(status);
    // Encodes from the record, because the parameter has been moved from and no longer holds the
    // list.
    engine().prefs.SetString(charactersUnlockStatusKey, EncodeBoolArray(gameData.charactersUnlockStatus));
}

bool GameDataController::GetCharacterUnlockStatus(int index) const {
    // The range is checked on the signed index, before the cast to size_t would turn a negative
    // one into a huge number.
    if (index < 0 || index >= static_cast<int>(gameData.charactersUnlockStatus.size())) {
        engine().log.Warning("Character index " + std::to_string(index) +
                             " is outside the roster; taken as locked");
        return false;
    }
    return gameData.charactersUnlockStatus[static_cast<std::size_t>(index)];
}

// Four set flags give 3, and a list with none set gives -1.
int GameDataController::GetNumberOfUnlockedCharacters() const {
    int unlocked = 0;
    for (bool flag : gameData.charactersUnlockStatus) {
        unlocked += flag ? 1 : 0;
    }
    return unlocked - 1;  // the free first character does not count
}

bool GameDataController::WithUnlocked(int index, std::vector<bool>& unlocked) const {
    if (index < 0 || index >= static_cast<int>(gameData.charactersUnlockStatus.size())) {
        engine().log.Warning("Character index " + std::to_string(index) +
                             " is outside the roster; nothing unlocked");
        return false;
    }
    unlocked = gameData.charactersUnlockStatus;
    unlocked[static_cast<std::size_t>(index)] = true;
    return true;
}

void GameDataController::StoreWelcomeUnlock(int index) {
    std::vector<bool> unlocked;
    if (!WithUnlocked(index, unlocked)) {
        return;
    }
    PreferencesStore& prefs = engine().prefs;
    std::string text = EncodeBoolArray(unlocked);
    bool stored = false;
    {
        PreferencesStore::Transaction together(prefs);
        prefs.SetString(charactersUnlockStatusKey, text);
        StoreBool(firstOpenKey, false);
        stored = together.Commit();
    }
    if (!stored) {
        // The free character costs nothing, so the session has it anyway: each key waits in the store
        // until the disk takes it, and a start before that simply welcomes again.
        prefs.SetString(charactersUnlockStatusKey, text);
        StoreBool(firstOpenKey, false);
    }
    gameData.charactersUnlockStatus = std::move(unlocked);
    gameData.isFirstOpen = false;
}

bool GameDataController::StoreCharacterPurchase(int index, std::int32_t cost) {
    std::vector<bool> unlocked;
    if (!WithUnlocked(index, unlocked)) {
        return false;
    }
    std::int32_t balance = ElixirMath::Spend(gameData.totalElixir, cost);
    PreferencesStore& prefs = engine().prefs;
    {
        PreferencesStore::Transaction together(prefs);
        prefs.SetString(charactersUnlockStatusKey, EncodeBoolArray(unlocked));
        prefs.SetInt(elixirKey, balance);
        if (!together.Commit()) {
            // Nothing changes that the store did not take: a later write must never store the
            // lower balance without the character.
            engine().log.Warning("Character " + std::to_string(index) +
                                 " was not bought: the purchase could not be stored");
            return false;
        }
    }
    gameData.charactersUnlockStatus = std::move(unlocked);
    gameData.totalElixir = balance;
    engine().trace.Emit("elixir", {{"value", balance}, {"cause", "purchase"}});
    // After the commit, so a listener that reads the store sees the new balance.
    OnElixirUpdate.Raise();
    return true;
}

void GameDataController::SetElixir(std::int32_t value, const char* cause) {
    gameData.totalElixir = value;
    // The trace tells only what reached the disk; a refused balance waits in the store, and the
    // session goes on with it.
    if (engine().prefs.SetInt(elixirKey, value) && cause != nullptr) {
        engine().trace.Emit("elixir", {{"value", value}, {"cause", cause}});
    }
    OnElixirUpdate.Raise();
}

void GameDataController::UpdateAllElixirs(std::int32_t sessionElixir, std::int32_t totalElixir) {
    gameData.sessionElixir = sessionElixir;
    SetElixir(totalElixir, "run");
}

void GameDataController::StoreRunElixirSoFar(std::int32_t totalElixir) {
    if (totalElixir == gameData.totalElixir) {
        return;
    }
    // OnElixirUpdate is not raised: the run's counter already shows this balance, and its listeners
    // would take the store's change for elixir received from elsewhere.
    gameData.totalElixir = totalElixir;
    // As SetElixir: traced only once the disk took it.
    if (engine().prefs.SetInt(elixirKey, totalElixir)) {
        engine().trace.Emit("elixir", {{"value", totalElixir}, {"cause", "run"}});
    }
}

void GameDataController::SetSelectedCharacterIndex(std::int32_t index) {
    gameData.selectedCharacterIndex = index;
    engine().prefs.SetInt(selectedCharacterKey, index);
}

void GameDataController::SetLastVideoAdShownTime(const LocalDateTime& time) {
    gameData.lastVideoAdShownTime = time;
    // Uses the same culture locale source as the parsing in LoadLastVideoAdShownTime; the two have
    // to stay matched for the text to be read back.
    engine().prefs.SetString(lastVideoAdShownTimeKey,
                             time.Format(engine().device.CultureLocale(), &engine().log));
}

void GameDataController::SetLanguage(SystemLanguage language) {
    gameData.language = language;
    engine().prefs.SetInt(languageKey, static_cast<std::int32_t>(language));
}

void GameDataController::SetVibrationStatus(bool value) {
    gameData.vibration = value;
    StoreBool(vibrationKey, value);
}

void GameDataController::SetNumberOfGamesPlayed(std::int32_t value) {
    gameData.numberOfGamesPlayed = value;
    engine().prefs.SetInt(numberOfGamesPlayedKey, value);
}

void GameDataController::SetFastModeStatus(bool value) {
    gameData.isFastMode = value;
    StoreBool(fastModeKey, value);
}

// Raises the event on each call, even if the value stays the same, and also from Load when the key
// is missing.
void GameDataController::SetFastModeSelectedStatus(bool value) {
    // Raised before the write, so a listener still reads the old value.
    OnFastModeSelected.Raise();
    gameData.fastModeSelected = value;
    StoreBool(fastModeSelectedKey, value);
}

void GameDataController::SetAdConsentStatus(bool value) {
    gameData.hasUserGivenAdConsent = value;
    StoreBool(adConsentKey, value);
}

void GameDataController::SetAdConsentAnswered() {
    gameData.adConsentAnswered = true;
    StoreBool(adConsentAnsweredKey, true);
}

void GameDataController::SetReducedMotionStatus(bool value) {
    gameData.reducedMotion = value;
    StoreBool(reducedMotionKey, value);
    // Must follow the assignment, since Apply works from the record passed to it.
    ComfortOptions::Apply(engine(), gameData);
}

void GameDataController::SetHighContrastStatus(bool value) {
    gameData.highContrast = value;
    StoreBool(highContrastKey, value);
    ComfortOptions::Apply(engine(), gameData);
}

void GameDataController::SetLargerTextStatus(bool value) {
    gameData.largerText = value;
    StoreBool(largerTextKey, value);
    ComfortOptions::Apply(engine(), gameData);
}

}  // namespace rr
