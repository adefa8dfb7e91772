/*
 * Checks the store-backed game data from both sides: what the controller hands out and what the
 * preferences and the trace hold. Start boots the engine, lets a test fill the store, and then
 * loads the scene whose controller reads it, so prefilled values count as data from an earlier
 * session. Stores last from one boot to the next within a test, which the reboot tests rely on and
 * which several case loops undo with DeleteAll. References to the controller end with Shutdown, so
 * each boot fetches a new one. Write counts come from the trace, and the prefill's own writes are
 * among them.
 */
#include "game/progress/GameDataController.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/scenes/ServiceObjects.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

using Controller = GameDataController;

// Builds the stored list format separately from the controller's encoder, so the store is not
// checked against the very code that wrote it. {true, false} becomes "true,false", and an empty
// list gives an empty string.
std::string Join(const std::vector<bool>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "" : ",");
        text += values[i] ? "true" : "false";
    }
    return text;
}

// Holds the scenes, the boot helper and the expected contents shared by the tests below, including
// the parameterized ones, whose fixtures derive from it.
class GameDataControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", [](Scene& s) { BuildServiceObjects(s); });
        // Has no service objects of its own, so a controller found after loading it must have
        // survived from the first scene.
        AddScene("Other", [](Scene& s) { s.CreateObject("OtherOnly"); });
    }

    // Boots, lets `prefill` write to the store, then loads the scene that creates the controller.
    Controller& Start(const std::function<void(PreferencesStore&)>& prefill = {},
                      const std::function<void(EngineConfig&)>& adjust = {}) {
        // The order matters: the store exists only after the boot, and the controller reads it
        // when the scene loads. A prefill after LoadScene would come too late to be loaded.
        Boot(1, adjust);
        if (prefill) {
            prefill(engine().prefs);
        }
        LoadScene("Start");
        EXPECT_NE(Controller::instance, nullptr);
        return *Controller::instance;
    }

    // The trace's writes of one key, oldest first.
    std::vector<nlohmann::json> PrefWrites(const std::string& key) const {
        std::vector<nlohmann::json> writes;
        for (auto& event : TraceEvents("pref")) {
            // The default covers events without a key, which would otherwise make the lookup
            // throw.
            if (event.value("key", "") == key) {
                writes.push_back(event);
            }
        }
        return writes;
    }

    // Going through text yields a plain JSON value, so stores are compared by content and the
    // result does not depend on the engine any longer.
    nlohmann::json StoreContents() { return nlohmann::json::parse(engine().prefs.ToJson().dump()); }

    // The stored form of "never" follows the device's culture, so it is worked out here and not
    // written as a fixed text.
    std::string NeverText() { return LocalDateTime::MinValue().Format(engine().device.CultureLocale()); }

    // What a store holds right after the game opens for the first time with an English device.
    nlohmann::json FirstOpenContents() {
        // Compared as a whole, so an extra key fails as well as a missing one. The high scores are
        // absent because nothing stores them until a score is set.
        return {
            {"FirstOpen", 1},
            {"FirstGame", 1},
            {"Music", 1},
            {"TutorialWatched", 0},
            {"CharactersUnlocked", Join(std::vector<bool>(13, false))},
            {"Elixir", 0},
            {"LastVideoAdShownTime", NeverText()},
            {"Language", 10},
            {"Vibration", 1},
            {"NumberOfGamesPlayed", 0},
            {"FastMode", 0},
            {"FastModeSelected", 0},
            {"AdConsent", 0},
        };
    }
};

// ---- service object ----

TEST_F(GameDataControllerTest, PublishesItselfAndSurvivesSceneLoadsUntilShutdown) {
    // Keeps the address, so the later comparison shows that the same object lives on and not
    // merely that some controller exists.
    Controller& controller = Start();
    LoadScene("Other");
    StepFrames(2);
    EXPECT_EQ(Controller::instance, &controller);
    EXPECT_NE(engine().Find("GameDataController"), nullptr);
    EXPECT_NE(engine().Find("OtherOnly"), nullptr);
    Shutdown();
    // The static pointer must be cleared at shutdown, or the next boot in this process would find
    // a dangling one.
    EXPECT_EQ(Controller::instance, nullptr);
}

// ---- loading ----

TEST_F(GameDataControllerTest, FirstOpenWritesExactlyTheDefaults) {
    Controller& controller = Start();
    EXPECT_EQ(StoreContents(), FirstOpenContents());
    EXPECT_TRUE(controller.GetFirstOpenStatus());
    EXPECT_EQ(controller.GetCharactersUnlockStatus(), std::vector<bool>(13, false));
    EXPECT_EQ(controller.GetLastVideoAdShownTime(), LocalDateTime::MinValue());
    EXPECT_EQ(controller.GetLanguage(), SystemLanguage::English);
    EXPECT_FALSE(engine().audio.IsPaused());
}

TEST_F(GameDataControllerTest, StoreWithoutFirstOpenMarkIsWipedBeforeLoading) {
    // There is data but no FirstOpen key, so the whole store goes, including DailyBonus, which the
    // defaults don't contain. Music stored as 0 comes back as 1.
    Controller& controller = Start([](PreferencesStore& prefs) {
        prefs.SetInt("DailyBonus", 3);
        prefs.SetInt("HighScore", 99);
        prefs.SetInt("Elixir", 50);
        prefs.SetInt("Music", 0);
    });
    EXPECT_EQ(StoreContents(), FirstOpenContents());
    EXPECT_EQ(controller.GetNormalModeHighScore(), 0);
    EXPECT_EQ(controller.GetElixir(), 0);
    EXPECT_TRUE(controller.GetMusicStatus());

    auto trace = TraceEvents();
    auto isClear = [](const nlohmann::json& e) { return e.value("ev", "") == "prefs_cleared"; };
    auto clear = std::find_if(trace.begin(), trace.end(), isClear);
    ASSERT_NE(clear, trace.end());
    // The prefill did not write FirstOpen, so the first such event is the controller's own
    // default.
    auto firstOpenWrite = std::find_if(trace.begin(), trace.end(), [](const nlohmann::json& e) {
        return e.value("ev", "") == "pref" && e.value("key", "") == "FirstOpen";
    });
    // The other order would wipe the defaults again and leave the store empty.
    EXPECT_LT(clear - trace.begin(), firstOpenWrite - trace.begin()) << "the wipe comes before the defaults";
}

TEST_F(GameDataControllerTest, StoreWithFirstOpenMarkKeepsItsData) {
    Controller& controller = Start([](PreferencesStore& prefs) {
        // The presence of the key protects the store, not its value: even 0 keeps the data.
        prefs.SetInt("FirstOpen", 0);
        prefs.SetInt("DailyBonus", 3);
        prefs.SetInt("HighScore", 99);
    });
    EXPECT_TRUE(TraceEvents("prefs_cleared").empty());
    EXPECT_FALSE(controller.GetFirstOpenStatus());
    EXPECT_EQ(controller.GetNormalModeHighScore(), 99);
    EXPECT_EQ(engine().prefs.GetInt("DailyBonus"), 3);
    // The fallback of -1, here and in the tests below, tells a stored 0 from a key that is
    // missing.
    EXPECT_EQ(engine().prefs.GetInt("FirstOpen", -1), 0);
}

TEST_F(GameDataControllerTest, StoredFlagsReadTrueForAnyNonZeroValue) {
    struct Flag {
        const char* key;
        // Member function pointers let one loop run every flag through the same check.
        bool (Controller::*get)() const;
    };
    const std::vector<Flag> flags = {
        {"FirstOpen", &Controller::GetFirstOpenStatus},
        {"FirstGame", &Controller::GetFirstGameStatus},
        {"Music", &Controller::GetMusicStatus},
        {"TutorialWatched", &Controller::GetTutorialStatus},
        {"Vibration", &Controller::GetVibrationStatus},
        {"FastMode", &Controller::GetFastModeStatus},
        {"FastModeSelected", &Controller::GetFastModeSelectedStatus},
        {"AdConsent", &Controller::GetAdConsentStatus},
    };
    // 2 and -5 make sure that the test is for non-zero: a comparison with 1 would read them as
    // false. FirstOpen is among the keys written, so no value is wiped before it is read.
    for (std::int32_t stored : {0, 1, 2, -5}) {
        SCOPED_TRACE("stored " + std::to_string(stored));
        Controller& controller = Start([&](PreferencesStore& prefs) {
            for (const Flag& flag : flags) {
                prefs.SetInt(flag.key, stored);
            }
        });
        for (const Flag& flag : flags) {
            EXPECT_EQ((controller.*flag.get)(), stored != 0) << flag.key;
        }
    }
}

TEST_F(GameDataControllerTest, StoredMusicOffPausesAudioAtLoad) {
    Controller& controller = Start([](PreferencesStore& prefs) {
        prefs.SetInt("FirstOpen", 0);
        prefs.SetInt("Music", 0);
    });
    EXPECT_FALSE(controller.GetMusicStatus());
    EXPECT_TRUE(engine().audio.IsPaused());
    auto pauses = TraceEvents("audio_pause");
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(pauses.empty());
    // Only the last pause event counts, because an earlier one may have carried another value.
    EXPECT_EQ(pauses.back()["value"], true);
}

TEST_F(GameDataControllerTest, UnparsableAdTimeIsTreatedAsNeverAndLoadingGoesOn) {
    Controller& controller = Start([](PreferencesStore& prefs) {
        prefs.SetInt("FirstOpen", 0);
        // The bad text must neither stop the loading nor stay in the store; it is replaced by the
        // stored form of "never".
        prefs.SetString("LastVideoAdShownTime", "not a date");
        prefs.SetInt("AdConsent", 1);
    });
    EXPECT_EQ(controller.GetLastVideoAdShownTime(), LocalDateTime::MinValue());
    EXPECT_EQ(engine().prefs.GetString("LastVideoAdShownTime"), NeverText());
    EXPECT_TRUE(controller.GetAdConsentStatus());
    // Vibration was not prefilled, so a 1 here proves that loading went on past the bad date.
    EXPECT_EQ(engine().prefs.GetInt("Vibration", -1), 1) << "keys loaded after it still get defaults";
}

// ---- unlock list ----

struct StoredUnlockCase {
    std::vector<bool> stored;
    std::vector<bool> loaded;
    // Whether loading has to write the fitted list back to the store.
    bool rewritten;
};

// Combines the fixture's helpers with one stored list per run.
class GameDataControllerUnlockTest : public GameDataControllerTest,
                                     public ::testing::WithParamInterface<StoredUnlockCase> {};

TEST_P(GameDataControllerUnlockTest, StoredListIsFittedToTheRoster) {
    const StoredUnlockCase& c = GetParam();
    Controller& controller = Start([&](PreferencesStore& prefs) {
        prefs.SetInt("FirstOpen", 0);
        prefs.SetString("CharactersUnlocked", Join(c.stored));
    });
    // Memory and store must agree after loading, so a list of the wrong length is corrected in
    // both.
    EXPECT_EQ(controller.GetCharactersUnlockStatus(), c.loaded);
    EXPECT_EQ(engine().prefs.GetString("CharactersUnlocked"), Join(c.loaded));
    // The prefill itself is the first write.
    EXPECT_EQ(PrefWrites("CharactersUnlocked").size(), c.rewritten ? 2u : 1u);
}

const bool T = true;
const bool F = false;

// The stored lists have 11, 15 and 13 entries against a roster of 13: the first gains two locked
// entries, the second loses its last two, and the third stays as it is.
INSTANTIATE_TEST_SUITE_P(
    GameDataController, GameDataControllerUnlockTest,
    ::testing::Values(
        // Fewer pieces: kept in order, padded with locked entries.
        StoredUnlockCase{{T, F, T, T, F, F, T, F, F, T, T}, {T, F, T, T, F, F, T, F, F, T, T, F, F}, true},
        // More pieces: the first thirteen are kept.
        StoredUnlockCase{
            {T, F, T, T, F, F, T, F, F, T, T, F, T, T, T}, {T, F, T, T, F, F, T, F, F, T, T, F, T}, true},
        // The roster's size: kept as it is and not written again.
        StoredUnlockCase{
            {T, T, F, F, T, F, T, F, T, F, F, T, T}, {T, T, F, F, T, F, T, F, T, F, F, T, T}, false}));

// An unlock list that is not ours to read is never written over at load, is kept aside once, and
// leaves the free character playable; a list of the right words in the wrong number still migrates.
TEST_F(GameDataControllerTest, AnUnreadableUnlockListIsKeptAsideAndTheFreeCharacterStaysPlayable) {
    struct Case {
        std::string stored;
        bool firstOpen;
        bool freeUnlocked;
    };
    // Each text has a piece that is not exactly "true" or "false": wrong capitals, another word,
    // or nothing at all. Such a text is set aside, unlike a readable list that is only too short
    // or too long.
    const std::vector<Case> cases = {
        {"True,True,True", false, true}, {"garbage", false, true},   {"", false, true},
        {"true,,false", false, true},    {"TRUE,TRUE", true, false},  // not yet welcomed: the welcome still
                                                                      // unlocks it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.stored + '"');
        Controller& controller = Start([&](PreferencesStore& prefs) {
            // The store outlives each case, so without this the copy set aside by the previous
            // case would still be there.
            prefs.DeleteAll();
            prefs.SetInt("FirstOpen", c.firstOpen ? 1 : 0);
            prefs.SetString("CharactersUnlocked", c.stored);
        });
        std::vector<bool> expected(13, false);
        // Only character 0 can become playable here, and only in memory: the stored text stays
        // untouched, as the next checks show.
        expected[0] = c.freeUnlocked;
        EXPECT_EQ(controller.GetCharactersUnlockStatus(), expected);
        EXPECT_EQ(engine().prefs.GetString("CharactersUnlocked"), c.stored) << "not written over";
        EXPECT_EQ(PrefWrites("CharactersUnlocked").size(), 1u) << "only the prefill wrote it";
        // The copy under the second key keeps the original text even if a later unlock writes a
        // new list under the first.
        EXPECT_EQ(engine().prefs.GetString("CharactersUnlockedUnreadable"), c.stored);
        Shutdown();
    }
}

// The decoder refuses nothing and turns any piece other than "true" into false. Being strict is
// the loading code's part, which sets a text like "true,,false" aside.
TEST_F(GameDataControllerTest, UnlockTextDecodesEveryPieceAndOnlyExactTrueCounts) {
    Controller& controller = Start();
    struct Case {
        std::string text;
        std::vector<bool> values;
    };
    // There is always one piece more than there are commas, so an empty text gives one false and a
    // single comma two. Spaces are not trimmed: in "true, true" the second piece starts with one
    // and reads as false.
    const std::vector<Case> cases = {
        {"true,,false", {T, F, F}},
        {"TRUE,yes,true,trueish", {F, F, T, F}},
        {"true, true", {T, F}},
        {"", {F}},
        {",", {F, F}},
        {"true", {T}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controller.DecodeBoolArray(c.text), c.values) << '"' << c.text << '"';
    }
}

TEST_F(GameDataControllerTest, UnlockListEncodesAsCommaJoinedWordsAndReadsBack) {
    Controller& controller = Start();
    // An empty list does not survive the round trip: its text decodes to a list with one false
    // entry.
    EXPECT_EQ(controller.EncodeBoolArray({}), "");
    EXPECT_EQ(controller.EncodeBoolArray({T}), "true");
    EXPECT_EQ(controller.EncodeBoolArray({T, F, F, T}), "true,false,false,true");
    const std::vector<bool> list = {F, T, T, F, F, F, T, F, F, F, F, F, T};
    // Uses a list of the roster's size with both values mixed, so a shifted or dropped entry would
    // show.
    EXPECT_EQ(controller.DecodeBoolArray(controller.EncodeBoolArray(list)), list);
}

TEST_F(GameDataControllerTest, UnlockedCountLeavesOutTheFreeFirstCharacter) {
    Controller& controller = Start();
    struct Case {
        std::vector<int> unlocked;
        int expected;
    };
    // The count is the number of unlocked entries minus one, whichever they are: {0, 4, 12} gives
    // 3 - 1 = 2, {5} gives 0 although the free character is locked, and an empty list gives -1.
    const std::vector<Case> cases = {{{}, -1}, {{0}, 0}, {{0, 4, 12}, 2}, {{5}, 0}};
    for (const Case& c : cases) {
        std::vector<bool> list(13, false);
        for (int index : c.unlocked) {
            list[static_cast<std::size_t>(index)] = true;
        }
        controller.SetCharactersUnlockStatus(list);
        EXPECT_EQ(controller.GetNumberOfUnlockedCharacters(), c.expected) << Join(list);
        // The setter stores the list at once and does not wait for a later save.
        EXPECT_EQ(engine().prefs.GetString("CharactersUnlocked"), Join(list));
    }
}

TEST_F(GameDataControllerTest, UnlockListIsHandedOutAsACopy) {
    Controller& controller = Start();
    // Bound as it is returned: a reference into the controller would let the edits through.
    auto&& list = controller.GetCharactersUnlockStatus();
    // The edits touch only the test's own list; the memory, the count and the store checked below
    // must all stay as they were.
    list[0] = true;
    list[7] = true;
    EXPECT_FALSE(controller.GetCharacterUnlockStatus(0));
    EXPECT_FALSE(controller.GetCharacterUnlockStatus(7));
    EXPECT_EQ(controller.GetNumberOfUnlockedCharacters(), -1);
    EXPECT_EQ(engine().prefs.GetString("CharactersUnlocked"), Join(std::vector<bool>(13, false)));
}

// ---- language ----

struct DeviceLanguageCase {
    // The language as the device reports it, with or without a region and an encoding.
    const char* device;
    std::int32_t stored;
};

class GameDataControllerDeviceLanguageTest : public GameDataControllerTest,
                                             public ::testing::WithParamInterface<DeviceLanguageCase> {};

TEST_P(GameDataControllerDeviceLanguageTest, FirstOpenTakesASupportedDeviceLanguageElseEnglish) {
    const DeviceLanguageCase& c = GetParam();
    // The prefill is empty, so this is a first open and the language comes from the device setting
    // made before the boot.
    Controller& controller =
        Start({}, [&](EngineConfig& config) { config.device.language = std::string(c.device); });
    EXPECT_EQ(engine().prefs.GetInt("Language", -1), c.stored);
    EXPECT_EQ(static_cast<std::int32_t>(controller.GetLanguage()), c.stored);
}

// French with region and encoding gives 14, and Japanese as a bare language gives 22. Dutch is not
// offered and falls back to English, 10.
INSTANTIATE_TEST_SUITE_P(GameDataController, GameDataControllerDeviceLanguageTest,
                         ::testing::Values(DeviceLanguageCase{"fr_FR.UTF-8", 14},
                                           DeviceLanguageCase{"nl_NL", 10}, DeviceLanguageCase{"ja", 22}));

TEST_F(GameDataControllerTest, StoredLanguageIsKeptOverTheDevicesOne) {
    Controller& controller = Start(
        [](PreferencesStore& prefs) {
            // Without this mark the store would be wiped at loading, and the language would then
            // come from the French device.
            prefs.SetInt("FirstOpen", 0);
            prefs.SetInt("Language", 23);
        },
        [](EngineConfig& config) { config.device.language = "fr_FR.UTF-8"; });
    EXPECT_EQ(controller.GetLanguage(), SystemLanguage::Korean);
    // A second write would mean that loading had replaced or needlessly repeated the stored
    // choice.
    EXPECT_EQ(PrefWrites("Language").size(), 1u) << "only the prefill wrote it";
}

TEST_F(GameDataControllerTest, EveryInterfaceLanguageIsStoredAsItsCodeAndReadsBack) {
    struct Case {
        SystemLanguage language;
        std::int32_t code;
    };
    // The codes are spelled out because they live in players' stores: if an enum value changed,
    // existing installs would open in another language.
    const std::vector<Case> cases = {
        {SystemLanguage::English, 10},
        {SystemLanguage::French, 14},
        {SystemLanguage::ChineseSimplified, 40},
        {SystemLanguage::Danish, 8},
        {SystemLanguage::German, 15},
        {SystemLanguage::Italian, 21},
        {SystemLanguage::Japanese, 22},
        {SystemLanguage::Korean, 23},
        {SystemLanguage::Portuguese, 28},
        {SystemLanguage::Russian, 30},
        {SystemLanguage::Spanish, 34},
    };
    Start();
    for (const Case& c : cases) {
        Controller::instance->SetLanguage(c.language);
        EXPECT_EQ(engine().prefs.GetInt("Language", -1), c.code);
    }
    // A second pass with a new boot for each language, so the value really comes from the store
    // and not from memory. No FirstOpen mark is written here; the one stored by the first Start
    // keeps the language from being wiped.
    for (const Case& c : cases) {
        Controller& controller = Start([&](PreferencesStore& prefs) { prefs.SetInt("Language", c.code); });
        EXPECT_EQ(controller.GetLanguage(), c.language) << c.code;
    }
}

// ---- scores ----

struct ScoreCase {
    bool fastMode;
    std::int32_t submitted;
    // The best of the mode being played after the submission; before it, that best is 50 in every
    // case.
    std::int32_t expectedBest;
};

class GameDataControllerScoreTest : public GameDataControllerTest,
                                    public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(GameDataControllerScoreTest, OnlyABetterScoreRaisesTheBestOfTheCurrentMode) {
    const ScoreCase& c = GetParam();
    Controller& controller = Start();
    // The two modes keep their bests under separate keys, and a submission may touch only the key
    // of the current mode.
    const char* bestKey = c.fastMode ? "FastModeHighScore" : "HighScore";
    const char* otherKey = c.fastMode ? "HighScore" : "FastModeHighScore";
    if (c.fastMode) {
        controller.SetHighScore(40);  // below the submitted score, so a mix-up of modes would show
        controller.SetFastModeHighScore(50);
    } else {
        controller.SetHighScore(50);
    }
    controller.SetFastModeStatus(c.fastMode);
    // A key that does not exist becomes a JSON null, so the comparison below also notices if the
    // submission creates it.
    const auto otherBefore = StoreContents().value(otherKey, nlohmann::json());
    // Taken after the setup, because setting the best of 50 is itself a write.
    const std::size_t writesBefore = PrefWrites(bestKey).size();

    controller.SubmitNewScore(c.submitted);

    // The current score takes every submission, even one that does not beat the best.
    EXPECT_EQ(controller.GetCurrentScore(), c.submitted);
    EXPECT_EQ(controller.GetHighScore(), c.expectedBest);
    EXPECT_EQ(engine().prefs.GetInt(bestKey, -1), c.expectedBest);
    // A tie at 50 or a lower score must cause no write; 51 causes exactly one.
    EXPECT_EQ(PrefWrites(bestKey).size(), writesBefore + (c.expectedBest != 50 ? 1u : 0u));
    EXPECT_EQ(StoreContents().value(otherKey, nlohmann::json()), otherBefore);
    if (c.fastMode) {
        EXPECT_EQ(controller.GetNormalModeHighScore(), 40);
        // Switching the mode back is enough to change which best is reported, with no new
        // submission.
        controller.SetFastModeStatus(false);
        EXPECT_EQ(controller.GetHighScore(), 40) << "the best shown follows the mode";
    } else {
        EXPECT_FALSE(engine().prefs.HasKey("FastModeHighScore"));
        EXPECT_EQ(controller.GetFastModeHighScore(), 0);
    }
}

// Fast mode with 45 is the telling case: it beats the normal best of 40 but not the fast best of
// 50, so a comparison with the wrong mode would raise it.
INSTANTIATE_TEST_SUITE_P(GameDataController, GameDataControllerScoreTest,
                         ::testing::Values(ScoreCase{false, 50, 50}, ScoreCase{false, 51, 51},
                                           ScoreCase{false, 12, 50}, ScoreCase{true, 50, 50},
                                           ScoreCase{true, 51, 51}, ScoreCase{true, 45, 50}));

// ---- setters ----

TEST_F(GameDataControllerTest, FlagSettersStoreOneOrZero) {
    struct Flag {
        const char* key;
        void (Controller::*set)(bool);
        bool (Controller::*get)() const;
    };
    const std::vector<Flag> flags = {
        {"FirstOpen", &Controller::SetFirstOpenStatus, &Controller::GetFirstOpenStatus},
        {"FirstGame", &Controller::SetFirstGameStatus, &Controller::GetFirstGameStatus},
        {"Music", &Controller::SetMusicStatus, &Controller::GetMusicStatus},
        {"TutorialWatched", &Controller::SetTutorialStatus, &Controller::GetTutorialStatus},
        {"Vibration", &Controller::SetVibrationStatus, &Controller::GetVibrationStatus},
        {"FastMode", &Controller::SetFastModeStatus, &Controller::GetFastModeStatus},
        {"FastModeSelected", &Controller::SetFastModeSelectedStatus, &Controller::GetFastModeSelectedStatus},
        {"AdConsent", &Controller::SetAdConsentStatus, &Controller::GetAdConsentStatus},
    };
    Controller& controller = Start();
    for (const Flag& flag : flags) {
        // On, off and on again covers a change in both directions, whatever value the flag had
        // after loading.
        for (bool value : {true, false, true}) {
            (controller.*flag.set)(value);
            // Store and memory are checked after every call, so a setter that updates only one of
            // them fails.
            EXPECT_EQ(engine().prefs.GetInt(flag.key, -1), value ? 1 : 0) << flag.key;
            EXPECT_EQ((controller.*flag.get)(), value) << flag.key;
        }
    }
}

TEST_F(GameDataControllerTest, MusicSwitchPausesAndResumesAudio) {
    Controller& controller = Start();
    controller.SetMusicStatus(false);
    EXPECT_TRUE(engine().audio.IsPaused());
    ASSERT_FALSE(TraceEvents("audio_pause").empty());
    // The trace is read again after each switch, because its last event must match the latest
    // state.
    EXPECT_EQ(TraceEvents("audio_pause").back()["value"], true);
    controller.SetMusicStatus(true);
    EXPECT_FALSE(engine().audio.IsPaused());
    EXPECT_EQ(TraceEvents("audio_pause").back()["value"], false);
}

TEST_F(GameDataControllerTest, ElixirUpdateIsRaisedAfterTheWrite) {
    Controller& controller = Start();
    std::vector<std::int32_t> seen;
    // Reads the store and the controller from inside the event, so the recorded values show what a
    // listener would find at that moment.
    controller.OnElixirUpdate.Add([&] {
        seen.push_back(engine().prefs.GetInt("Elixir", -1));
        seen.push_back(Controller::instance->GetElixir());
    });
    controller.SetElixir(25);
    controller.UpdateAllElixirs(4, 31);
    // Two entries for each call: 25 from SetElixir and 31 from UpdateAllElixirs, both already in
    // the store and in memory. A second raise by either call would make the list longer.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{25, 25, 31, 31}));
    EXPECT_EQ(controller.GetSessionElixir(), 4);
}

TEST_F(GameDataControllerTest, FastModeSelectedIsRaisedBeforeTheWrite) {
    Controller& controller = Start();
    std::vector<std::int32_t> seen;
    controller.OnFastModeSelected.Add([&] {
        seen.push_back(engine().prefs.GetInt("FastModeSelected", -1));
        seen.push_back(Controller::instance->GetFastModeSelectedStatus() ? 1 : 0);
    });
    controller.SetFastModeSelectedStatus(true);
    controller.SetFastModeSelectedStatus(false);
    // The reverse of the elixir event: a listener still finds the old choice in store and memory,
    // 0 while it is being switched on and 1 while it is being switched off. Listeners that need
    // the new value can't read it here.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(engine().prefs.GetInt("FastModeSelected", -1), 0);
}

TEST_F(GameDataControllerTest, AnUnlockIsStoredTogetherWithItsPriceOrTheEndOfTheWelcome) {
    struct Case {
        const char* name;
        int index;
        std::int32_t balance;
        std::int32_t cost;  // 0: the welcome of the free character
        std::int32_t balanceAfter;
        bool unlocked;
    };
    // A price above the balance still unlocks and leaves 0: 50 - 60 stops there and does not
    // become -10. Index 13 is one past the last of the thirteen characters, so nothing is unlocked
    // or paid.
    const std::vector<Case> cases = {
        {"welcome", 0, 30, 0, 30, true},
        {"purchase", 4, 100, 60, 40, true},
        {"exactly the balance", 4, 60, 60, 0, true},
        {"more than the balance", 4, 50, 60, 0, true},
        {"outside the roster", 13, 100, 60, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller& controller = Start([&](PreferencesStore& prefs) {
            prefs.DeleteAll();  // each case from a fresh install
            // The welcome starts from an app opened for the first time and must turn the mark to
            // 0; a purchase starts with the mark already at 0.
            prefs.SetInt("FirstOpen", c.cost == 0 ? 1 : 0);
            prefs.SetInt("Elixir", c.balance);
        });
        std::vector<std::int32_t> raised;
        // Records the stored balance at each raise, which shows both how often the event came and
        // that it came after the write.
        controller.OnElixirUpdate.Add([&] { raised.push_back(engine().prefs.GetInt("Elixir", -1)); });
        // Loading writes defaults too, so only the events after this point belong to the unlock.
        std::size_t before = TraceEvents("pref").size();
        if (c.cost == 0) {
            controller.StoreWelcomeUnlock(c.index);
        } else {
            controller.StoreCharacterPurchase(c.index, c.cost);
        }
        std::vector<bool> expected(13, false);
        if (c.unlocked) {
            expected[static_cast<std::size_t>(c.index)] = true;
        }
        EXPECT_EQ(engine().prefs.GetString("CharactersUnlocked"), Join(expected));
        EXPECT_EQ(controller.GetCharactersUnlockStatus(), expected);
        EXPECT_EQ(engine().prefs.GetInt("Elixir", -1), c.balanceAfter);
        EXPECT_EQ(controller.GetElixir(), c.balanceAfter);
        EXPECT_EQ(engine().prefs.GetInt("FirstOpen", -1), 0);
        bool paid = c.cost != 0 && c.unlocked;
        // A welcome changes no balance and a refused purchase takes nothing, so neither may raise
        // the event.
        EXPECT_EQ(raised, paid ? std::vector<std::int32_t>{c.balanceAfter} : std::vector<std::int32_t>{});
        std::vector<nlohmann::json> writes = TraceEvents("pref");
        // A welcome writes the list and the FirstOpen mark, a purchase the list and the balance. A
        // refused index writes neither.
        EXPECT_EQ(writes.size() - before, c.unlocked ? 2u : 0u);
        Shutdown();
    }
}

TEST_F(GameDataControllerTest, OnAFullDiskTheWelcomeWaitsToBeStoredAndAPurchaseChangesNothing) {
    for (bool welcome : {true, false}) {
        SCOPED_TRACE(welcome ? "welcome" : "purchase");
        // Before the store opens its file: SQLite picks a file's disk when it opens it.
        auto disk = std::make_unique<FailingDisk>();
        Controller& controller = Start([&](PreferencesStore& prefs) {
            prefs.DeleteAll();
            prefs.SetInt("FirstOpen", welcome ? 1 : 0);
            prefs.SetInt("Elixir", 100);
        });
        // Taken while the disk still works, as the state that a failed purchase must leave
        // unchanged.
        std::vector<bool> before = controller.GetCharactersUnlockStatus();
        int raised = 0;
        controller.OnElixirUpdate.Add([&] { ++raised; });
        std::size_t writes = TraceEvents("pref").size();
        // The disk fills up only after loading, so the failure hits the unlock alone and not the
        // defaults.
        disk->Set(FailingDisk::Mode::Full);
        if (welcome) {
            // The welcome takes effect in memory at once, and its write stays pending until
            // RetryUnsaved.
            controller.StoreWelcomeUnlock(0);
        } else {
            // The caller learns of the failure from the result; the character stays locked and the
            // price is not taken.
            EXPECT_FALSE(controller.StoreCharacterPurchase(4, 60));
        }
        EXPECT_EQ(TraceEvents("pref").size(), writes) << "nothing traced as stored";
        EXPECT_EQ(engine().prefs.Problem(), SaveProblem::DiskFull);
        disk->Set(FailingDisk::Mode::Healthy);
        // Succeeds in both cases: the welcome's pending write goes through, and the failed
        // purchase has left nothing that would be stored late.
        EXPECT_TRUE(engine().prefs.RetryUnsaved());
        std::vector<bool> after = before;
        // Sets entry 0 to true for the welcome. For the purchase it sets entry 4 to false, which
        // it already was, so the expected list stays the same.
        after[welcome ? 0 : 4] = welcome;
        EXPECT_EQ(controller.GetCharactersUnlockStatus(), after);
        EXPECT_EQ(controller.GetFirstOpenStatus(), false);
        EXPECT_EQ(controller.GetElixir(), 100);
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(TraceEvents("elixir").empty());
        Shutdown();
        // A new boot reads from the file, so this shows what really reached the disk and not just
        // what the session remembered.
        Controller& reopened = Start();
        EXPECT_EQ(reopened.GetCharactersUnlockStatus(), after) << "on disk as in the session";
        EXPECT_EQ(reopened.GetFirstOpenStatus(), false);
        EXPECT_EQ(reopened.GetElixir(), 100);
        Shutdown();
        // The failing disk is removed only after Shutdown, so no open store is still using it.
        disk.reset();
    }
}

// ---- reboot ----

TEST_F(GameDataControllerTest, StoredFieldsSurviveARebootAndMemoryOnlyOnesStartAtZero) {
    // A leap day just before midnight, with every part of the time filled in, so a field lost or
    // shifted on the way through the text would show.
    const LocalDateTime adTime{2024, 2, 29, 23, 59, 58};
    const std::vector<bool> unlocked = {T, F, F, T, F, F, F, F, F, F, F, F, T};
    {
        Controller& controller = Start();
        // Every value set here differs from its first-open default, so a field that was not stored
        // could not pass by falling back to it.
        controller.SetFirstOpenStatus(false);
        controller.SetFirstGameStatus(false);
        controller.SetHighScore(120);
        controller.SetFastModeHighScore(77);
        controller.SetTutorialStatus(true);
        controller.SetCharactersUnlockStatus(unlocked);
        controller.SetSelectedCharacterIndex(3);
        controller.SetLastVideoAdShownTime(adTime);
        controller.SetLanguage(SystemLanguage::Japanese);
        controller.SetVibrationStatus(false);
        controller.SetNumberOfGamesPlayed(9);
        controller.SetFastModeSelectedStatus(true);
        controller.SetAdConsentStatus(true);
        // The 42 is the stored balance, while the 6 counts for the session only and must be gone
        // after the reboot.
        controller.UpdateAllElixirs(6, 42);
        // 15 does not beat the best of 120, so the submission changes the current score in memory
        // and leaves the stored best alone.
        controller.SubmitNewScore(15);
        controller.SetElixirBought(5);
        controller.SetNumberOfSessionsPlayed(2);
        controller.SetCharacterUnlockNotificationStatus(CharacterUnlockNotificationStatus::Shown);
        EXPECT_EQ(controller.GetCurrentScore(), 15);
    }
    // A copy of the contents, so it can still be compared after this engine is gone.
    const nlohmann::json before = StoreContents();
    Shutdown();

    Controller& controller = Start();
    EXPECT_EQ(StoreContents(), before);
    // Defaults are written only for missing keys; with all of them present, loading must leave the
    // store alone.
    EXPECT_TRUE(TraceEvents("pref").empty()) << "a complete store loads without writes";
    EXPECT_FALSE(controller.GetFirstOpenStatus());
    EXPECT_FALSE(controller.GetFirstGameStatus());
    EXPECT_EQ(controller.GetNormalModeHighScore(), 120);
    EXPECT_EQ(controller.GetFastModeHighScore(), 77);
    EXPECT_TRUE(controller.GetTutorialStatus());
    EXPECT_EQ(controller.GetCharactersUnlockStatus(), unlocked);
    EXPECT_EQ(controller.GetSelectedCharacterIndex(), 3);
    EXPECT_EQ(controller.GetLastVideoAdShownTime(), adTime);
    // Unreadable dates load as "never", so this makes sure that a real date was stored.
    EXPECT_NE(engine().prefs.GetString("LastVideoAdShownTime"), NeverText());
    EXPECT_EQ(controller.GetLanguage(), SystemLanguage::Japanese);
    EXPECT_FALSE(controller.GetVibrationStatus());
    EXPECT_EQ(controller.GetNumberOfGamesPlayed(), 9);
    EXPECT_TRUE(controller.GetFastModeSelectedStatus());
    EXPECT_TRUE(controller.GetAdConsentStatus());
    EXPECT_EQ(controller.GetElixir(), 42);

    // These live in memory only, so each is back at its starting value although it was set before
    // the reboot.
    EXPECT_EQ(controller.GetCurrentScore(), 0);
    EXPECT_EQ(controller.GetSessionElixir(), 0);
    EXPECT_EQ(controller.GetElixirBought(), 0);
    EXPECT_EQ(controller.GetNumberOfSessionsPlayed(), 0);
    EXPECT_EQ(controller.GetCharacterUnlockNotificationStatus(), CharacterUnlockNotificationStatus::NotShown);
}

TEST_F(GameDataControllerTest, NeverAdTimeReadsBackAsNeverAfterAReboot) {
    Controller& first = Start();
    // One second after the smallest time, to show that the stored text is fine enough to tell
    // "never" from its nearest neighbour.
    first.SetLastVideoAdShownTime({1, 1, 1, 0, 0, 1});
    const std::string oneSecondLater = engine().prefs.GetString("LastVideoAdShownTime");
    first.SetLastVideoAdShownTime(LocalDateTime::MinValue());
    EXPECT_NE(engine().prefs.GetString("LastVideoAdShownTime"), oneSecondLater);
    Shutdown();

    Controller& controller = Start();
    EXPECT_EQ(controller.GetLastVideoAdShownTime(), LocalDateTime::MinValue());
    // "Never" has to be read as a valid date; treated as unreadable or missing, it would be
    // written again at loading.
    EXPECT_TRUE(PrefWrites("LastVideoAdShownTime").empty());
}

}  // namespace
}  // namespace rr::test
