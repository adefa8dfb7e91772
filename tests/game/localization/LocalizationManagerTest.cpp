/*
 * Tests how language codes map to files, how a language table is loaded and replaced, and what a
 * look-up returns when a key or a whole file is unusable. Most tests write small JSON files first,
 * then call Start, which boots the game with a stored language, and then switch with
 * ChangeLanguage. Results are read from the look-ups, the table itself, the logged lines and the
 * "language" trace events. The first two tests use static functions only and need no running game.
 */
#include "game/localization/LocalizationManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/localization/LocalizationFixture.h"

namespace rr::test {
namespace {

class LocalizationManagerTest : public LocalizationFixture {
protected:
    // Matches a whole line, where LoggedContaining accepts a part of one. Both search the log from
    // its beginning, not just the lines of the last step.
    bool WasLogged(const std::string& text) const {
        auto lines = Logged();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    bool LoggedContaining(const std::string& part) const {
        auto lines = Logged();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
};

// The cases give raw numbers so that codes outside the named languages, such as 99 and -1, can be
// tried as well; these fall back to the English file.
TEST(LocalizationManagerFileNames, EveryLanguageWithoutAFileOfItsOwnReadsEnglish) {
    struct Case {
        std::int32_t code;
        const char* file;
    };
    for (const Case& c : {Case{1, "lang_ar.json"}, Case{8, "lang_dn.json"}, Case{10, "lang_en.json"},
                          Case{14, "lang_fr.json"}, Case{15, "lang_ger.json"}, Case{21, "lang_it.json"},
                          Case{22, "lang_jp.json"}, Case{23, "lang_kr.json"}, Case{28, "lang_por.json"},
                          Case{30, "lang_ru.json"}, Case{34, "lang_sp.json"}, Case{40, "lang_chs.json"},
                          Case{41, "lang_cht.json"}, Case{9, "lang_en.json"}, Case{6, "lang_en.json"},
                          Case{42, "lang_en.json"}, Case{99, "lang_en.json"}, Case{-1, "lang_en.json"}}) {
        EXPECT_EQ(LocalizationManager::LoadLanguage(static_cast<SystemLanguage>(c.code)), c.file)
            << "code " << c.code;
    }
}

TEST(LocalizationManagerLists, OfferedLanguagesInListOrder) {
    EXPECT_EQ(
        LocalizationManager::GetSupportedLanguagesAsString(),
        (std::vector<std::string>{"ChineseSimplified", "Danish", "English", "French", "German", "Italian",
                                  "Japanese", "Korean", "Portuguese", "Russian", "Spanish"}));
    std::vector<std::int32_t> codes;
    for (SystemLanguage language : LocalizationManager::GetSupportedLanguagesAsEnum()) {
        codes.push_back(static_cast<std::int32_t>(language));
    }
    // This list runs parallel to the names above: place 0 is ChineseSimplified and 40, place 1 is
    // Danish and 8. Codes 1 and 41 have files of their own but are not offered.
    EXPECT_EQ(codes, (std::vector<std::int32_t>{40, 8, 10, 14, 15, 21, 22, 23, 28, 30, 34}));
}

TEST_F(LocalizationManagerTest, StartLoadsTheFileOfTheStoredLanguage) {
    WriteTexts("lang_en.json", {{"play", "Play"}});
    WriteTexts("lang_fr.json", {{"play", "Jouer"}});
    WriteTexts("lang_cht.json", {{"play", "開始"}});
    struct Case {
        SystemLanguage stored;
        const char* play;
    };
    // Dutch has no file of its own, so it shows the fallback to the English file at start.
    for (const Case& c :
         {Case{SystemLanguage::French, "Jouer"}, Case{SystemLanguage::ChineseTraditional, "開始"},
          Case{SystemLanguage::Dutch, "Play"}}) {
        // Boots again for each case, since the stored language is read at start.
        Start(c.stored);
        EXPECT_EQ(LocalizationManager::localizationPath, readOnlyFolder / "Localization");
        EXPECT_EQ(Manager().GetLocalizedText("play"), c.play) << LanguageName(c.stored);
    }
}

TEST_F(LocalizationManagerTest, ASecondChangeLeavesOnlyTheSecondLanguage) {
    WriteTexts("lang_en.json", {{"play", "Play"}});
    WriteTexts("lang_fr.json", {{"play", "Jouer"}, {"turbo", "Turbo"}});
    WriteTexts("lang_ger.json", {{"play", "Spielen"}});
    Start();
    Manager().ChangeLanguage(SystemLanguage::French);
    Manager().ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(Manager().GetLocalizedText("play"), "Spielen");
    // Only the French file had this key, so finding it now would mean that tables are merged
    // instead of replaced.
    EXPECT_EQ(Manager().GetLocalizedText("turbo"), "Text not found");
    EXPECT_EQ(Manager().localizedText.size(), 1u);
}

TEST_F(LocalizationManagerTest, MissingKeyReadsTextNotFoundSilentlyAndAnEmptyTextStaysEmpty) {
    WriteTexts("lang_en.json", {{"play", "Play"}, {"blank", ""}});
    Start();
    const auto before = Logged();
    // A key that is present with an empty text returns that text; the English fallback and "Text
    // not found" are for absent keys.
    EXPECT_EQ(Manager().GetLocalizedText("blank"), "");
    EXPECT_EQ(Manager().GetLocalizedText("nothing here"), "Text not found");
    // Look-ups are case-sensitive: the key is "play", and "Play" is merely its text.
    EXPECT_EQ(Manager().GetLocalizedText("Play"), "Text not found");
    EXPECT_EQ(Logged(), before);
}

// Whatever is wrong with the file, its table is empty, the English texts stand in, the labels hear
// about the load and the game goes on.
TEST_F(LocalizationManagerTest, UnusableFileLeavesAnEmptyTableAndTheEnglishTextsStandIn) {
    // A null logged text means that the load must add no line at all. Otherwise exact chooses
    // between matching the whole line and matching a part of it.
    struct Case {
        const char* what;
        std::function<void()> make;  // writes lang_ru.json, or whatever stands in its place
        const char* logged;
        bool exact;
    };
    const Case cases[] = {
        {"missing", [] {}, "File not found. lang_ru.json", true},
        {"empty", [&] { WriteFile("lang_ru.json", ""); }, "File not found. lang_ru.json", true},
        {"a folder in its place",
         [&] { std::filesystem::create_directory(readOnlyFolder / "Localization" / "lang_ru.json"); },
         "lang_ru.json cannot be read", false},
        {"cut short", [&] { WriteFile("lang_ru.json", R"({"items": [{"key": "play", "value": "Играть"})"); },
         "lang_ru.json is not valid JSON", false},
        {"no items", [&] { WriteFile("lang_ru.json", R"({"texts": [{"key": "play", "value": "Играть"}]})"); },
         "lang_ru.json has no \"items\"", false},
        {"items not an array", [&] { WriteFile("lang_ru.json", R"({"items": {"play": "Играть"}})"); },
         "lang_ru.json has no \"items\"", false},
        {"a bare array", [&] { WriteFile("lang_ru.json", R"([{"key": "play", "value": "Играть"}])"); },
         "lang_ru.json has no \"items\"", false},
        {"empty items", [&] { WriteFile("lang_ru.json", R"({"items": []})"); }, nullptr, false},
    };
    WriteTexts("lang_en.json", {{"play", "Play"}});
    // Has to be set before Start, which builds the scene with or without the label.
    withLabel = true;
    Start();
    for (const Case& c : cases) {
        // The case before may have left a file or a folder under this name. remove_all handles
        // both and accepts that nothing is there.
        std::filesystem::remove_all(readOnlyFolder / "Localization" / "lang_ru.json");
        c.make();
        // Returning to English gives each case the same filled table to start from. The label is
        // then overwritten, so "Play" can only reappear if the Russian load refreshes it.
        Manager().ChangeLanguage(SystemLanguage::English);
        Label().text = "stale";
        // Counted after the change to English, so that the differences below come from the Russian
        // load alone.
        const std::size_t linesBefore = Logged().size();
        const std::size_t loadsBefore = TraceEvents("language").size();
        Manager().ChangeLanguage(SystemLanguage::Russian);
        // The table is empty while "play" still reads "Play", so the English texts are kept apart
        // from localizedText.
        EXPECT_TRUE(Manager().localizedText.empty()) << c.what;
        EXPECT_EQ(Manager().GetLocalizedText("play"), "Play") << c.what;
        EXPECT_EQ(Manager().GetLocalizedText("nothing here"), "Text not found") << c.what;
        EXPECT_EQ(Label().text, "Play") << c.what << ": the label heard of the load";
        // A load that fails is still traced, exactly once.
        EXPECT_EQ(TraceEvents("language").size(), loadsBefore + 1) << c.what;
        // An empty items array is a valid file, so it leaves the table empty without a complaint.
        if (c.logged == nullptr) {
            EXPECT_EQ(Logged().size(), linesBefore) << c.what;
        } else if (c.exact) {
            EXPECT_TRUE(WasLogged(c.logged)) << c.what;
        } else {
            EXPECT_TRUE(LoggedContaining(c.logged)) << c.what;
        }
    }
}

// A key the language lacks reads its English text; only a key English lacks too reads "Text not
// found", and so does everything when English itself cannot be used.
TEST_F(LocalizationManagerTest, AKeyTheLanguageLacksReadsItsEnglishText) {
    WriteTexts("lang_en.json", {{"play", "Play"}, {"shop", "Shop"}});
    WriteTexts("lang_fr.json", {{"play", "Jouer"}, {"turbo", "Turbo"}});
    Start(SystemLanguage::French);
    EXPECT_EQ(Manager().GetLocalizedText("play"), "Jouer");
    // This key exists in French only, so it must come from the language's own table.
    EXPECT_EQ(Manager().GetLocalizedText("turbo"), "Turbo");
    EXPECT_EQ(Manager().GetLocalizedText("shop"), "Shop");
    EXPECT_EQ(Manager().GetLocalizedText("credits"), "Text not found");

    // Putting a folder where the file was makes English unreadable instead of merely missing,
    // which is logged differently.
    std::filesystem::remove(readOnlyFolder / "Localization" / "lang_en.json");
    std::filesystem::create_directory(readOnlyFolder / "Localization" / "lang_en.json");
    // Changing to the same language reads the files again: the English texts loaded earlier are
    // dropped, so "shop" is no longer found while the French "play" still is.
    Manager().ChangeLanguage(SystemLanguage::French);
    EXPECT_EQ(Manager().GetLocalizedText("play"), "Jouer");
    EXPECT_EQ(Manager().GetLocalizedText("shop"), "Text not found");
    Manager().ChangeLanguage(SystemLanguage::English);
    EXPECT_EQ(Manager().GetLocalizedText("play"), "Text not found");
    EXPECT_TRUE(LoggedContaining("lang_en.json cannot be read"));
}

TEST_F(LocalizationManagerTest, BadItemsAreSkippedAndTheFirstTextOfARepeatedKeyWins) {
    // Items are numbered from 0. Item 1 has no value, 2 is not an object, 3 has a number as its
    // value, 4 has no key and 5 repeats "play". Items 0 and 6 remain, which gives the table size
    // of 2. The extra "note" and "version" fields do no harm.
    WriteFile("lang_en.json", R"({"items": [
        {"key": "play", "value": "Play", "note": "main button"},
        {"key": "retry"},
        5,
        {"key": "menu", "value": 3},
        {"value": "orphan"},
        {"key": "play", "value": "Start"},
        {"key": "shop", "value": "Shop"}
    ], "version": 2})");
    Start();
    EXPECT_EQ(Manager().GetLocalizedText("play"), "Play");
    EXPECT_EQ(Manager().GetLocalizedText("shop"), "Shop");
    EXPECT_EQ(Manager().localizedText.size(), 2u);
    EXPECT_TRUE(LoggedContaining("repeats the key \"play\""));
    // The space after the number keeps "item 1 " from matching a line about item 10.
    for (const char* item : {"item 1 ", "item 2 ", "item 3 ", "item 4 "}) {
        EXPECT_TRUE(LoggedContaining(item)) << item;
    }
}

TEST_F(LocalizationManagerTest, ASecondManagerRemovesItselfAndTheFirstOutlivesSceneLoads) {
    WriteTexts("lang_en.json", {{"play", "Play"}});
    AddScene("Menu", [](Scene& scene) {
        scene.CreateObject("MenuOnly");
        scene.CreateObject("LocalizationManagerCopy").AddComponent<LocalizationManager>();
    });
    Start();
    LocalizationManager* first = LocalizationManager::instance;
    // The count must stay the same across the scene change, which shows that the second manager
    // removes itself without loading a language.
    const std::size_t loads = TraceEvents("language").size();
    LoadScene("Menu");
    StepFrames(2);
    EXPECT_EQ(LocalizationManager::instance, first);
    // Proves that the new scene is up; without it, the missing copy on the next line would say
    // nothing.
    EXPECT_NE(engine().Find("MenuOnly"), nullptr);
    EXPECT_EQ(engine().Find("LocalizationManagerCopy"), nullptr);
    EXPECT_NE(engine().Find("LocalizationManager"), nullptr);
    EXPECT_EQ(TraceEvents("language").size(), loads);
    EXPECT_EQ(Manager().GetLocalizedText("play"), "Play");
    // Shutting down must clear the static pointer, or the next boot in this process would find a
    // manager that no longer exists.
    Shutdown();
    EXPECT_EQ(LocalizationManager::instance, nullptr);
}

}  // namespace
}  // namespace rr::test
