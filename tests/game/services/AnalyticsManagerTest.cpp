// The design events of the game as their callers send them: the menu at its creation, the buttons
// that report by number, the character of a run, the character bought, the language chosen and the
// answer to the revive offer — each once, with its text and no value.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/characters/Roster.h"
#include "content/scenes/GameScenes.h"
#include "game/run/GameController.h"
#include "game/run/PlayerMovement.h"
#include "game/run/SceneController.h"
#include "game/run/ScoreManager.h"
#include "game/services/AnalyticsEventReporter.h"
#include "game/services/AnalyticsManager.h"
#include "game/world/PlayerTrail.h"
#include "platform/services/ScriptedAdMediation.h"
#include "platform/services/ScriptedAnalyticsService.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Plays the game's registered scenes and presses their buttons by path, while scripted services
// record what is sent. The helpers build on each other: OpenMenu has to come first, Swim starts a
// run from the menu, and DieWithTheOfferOpen calls Swim itself.
class AnalyticsManagerTest : public GameFixture {
protected:
    // Cases fill this by position, so {3, 10} means three characters and 10 elixir, and {3, 0,
    // false} adds an unwatched tutorial. A new field belongs at the end.
    struct Start {
        int owned = 3;  // the first characters owned
        int elixir = 0;
        bool tutorialWatched = true;
    };

    // Into the menu with the Fish (index 2) selected.
    void OpenMenu(const Start& start) {
        Boot(3);
        GameScenes::Register(engine());
        // The store takes one flag for each of 13 characters, joined by commas: with three owned
        // it reads "true,true,true,false" and so on. The selected index 2 is owned as long as
        // owned is at least 3.
        std::string flags;
        for (int i = 0; i < 13; ++i) {
            flags += std::string(i > 0 ? "," : "") + (i < start.owned ? "true" : "false");
        }
        // The preferences are written before Splash is loaded, so that the game starts from them.
        // With the consent already stored, no prompt has to be answered on the way to the menu.
        engine().prefs.SetInt("FirstOpen", 0);
        engine().prefs.SetInt("AdConsent", 1);
        engine().prefs.SetInt("TutorialWatched", start.tutorialWatched ? 1 : 0);
        engine().prefs.SetInt("Elixir", start.elixir);
        engine().prefs.SetInt("SelectedCharacter", 2);
        engine().prefs.SetString("CharactersUnlocked", flags);
        LoadScene("Splash");
        WaitForScene("MainMenu");
    }
    // The scene's name alone is not enough to go on: its SceneController must also exist and
    // report that it is ready, or a click could come too early. The limit of 900 frames turns a
    // scene that never arrives into a failed assertion instead of an endless loop. The helper
    // returns void because the ASSERT macros need that.
    void WaitForScene(const std::string& name) {
        for (int i = 0;
             i < 900 && !(engine().scenes.ActiveSceneName() == name && SceneController::instance != nullptr &&
                          SceneController::instance->isSceneReady);
             ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), name);
    }
    static std::string Panel(int index) {
        return "Canvas/Characters/Carousel/Content/Panel" + std::to_string(index);
    }
    void Swim() {
        // Panel 2 is the character already selected, so one click starts the run. Which scene
        // follows depends on the stored TutorialWatched flag that OpenMenu wrote.
        ASSERT_TRUE(Click(Panel(2) + "/CharacterButton"));
        WaitForScene(engine().prefs.GetInt("TutorialWatched") == 1 ? "Game" : "Tutorial");
    }
    // A run that ends with the revive offer open.
    void DieWithTheOfferOpen() {
        Swim();
        StepSeconds(0.5);
        // The death is staged by hand and not by a collision: the score is set, the trail is left
        // behind while the player is still active, and the player is switched off before Gameover
        // is called. The offer has to be open 1.05 seconds later.
        GameObject& player = *engine().Find("Player");
        engine().Find("GameController")->GetComponent<ScoreManager>()->score = 12;
        PlayerTrail::LeaveBehind(player);
        player.SetActive(false);
        engine().Find("GameController")->GetComponent<GameController>()->Gameover();
        StepSeconds(1.05);
        ASSERT_TRUE(engine().Find("Canvas/ContinuePanel")->activeInHierarchy());
    }
    // The cast is to a reference, so it throws std::bad_cast if another kind of service is
    // installed, and the test fails at once.
    ScriptedAnalyticsService& Analytics() {
        return dynamic_cast<ScriptedAnalyticsService&>(engine().Analytics());
    }
    ScriptedAdMediation& Ads() { return dynamic_cast<ScriptedAdMediation&>(engine().Ads()); }
};

TEST_F(AnalyticsManagerTest, EveryEventTextIsSentByItsCallerOnceWithNoValue) {
    // The name comes from the roster, so renaming that character does not break the case. The Fish
    // cases below spell their name out and would have to be edited.
    const std::string bought = std::string("CharacterUnlock:") + std::string(kRoster[3].displayName);
    struct Case {
        const char* what;
        Start start;
        std::function<void()> act;
        std::string text;
    };
    // Each case names its start, the action and the one text the action must send. The menu's
    // action is empty because opening the menu already sends the event.
    const std::vector<Case> cases = {
        {"the menu, when it is created", {}, [] {}, "MainMenu"},
        {"the options button", {}, [this] { ASSERT_TRUE(Click("Canvas/OptionsButton")); }, "Settings"},
        {"the elixir counter, which opens the shop",
         {},
         [this] { ASSERT_TRUE(Click("Canvas/ElixirPanel")); },
         "ShopVisit"},
        {"the shop button of the not-enough-elixir alert",
         {},
         [this] {
             // Character 3 is the first one not owned. The first click and the pause come before
             // the second click, which acts on the panel; with no elixir that click leads to the
             // shop alert.
             ASSERT_TRUE(Click(Panel(3) + "/CharacterButton"));
             StepSeconds(1.0);
             ASSERT_TRUE(Click(Panel(3) + "/CharacterButton"));
             ASSERT_TRUE(Click("Canvas/GoToShopAlert/Card/ShopButton"));
         },
         "ShopVisit"},
        {"the shop's video button",
         {},
         [this] {
             Ads().Command("ready");
             ASSERT_TRUE(Click("Canvas/ElixirPanel"));
             StepSeconds(1.0);
             // Opening the shop has sent ShopVisit. Clearing here leaves only what the video
             // button sends.
             Analytics().Clear();
             ASSERT_TRUE(Click("Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton"));
         },
         "WatchVideoForElixir"},
        {"a character bought",
         {3, kRoster[3].cost},
         [this] {
             // The start gives exactly the price of character 3, so the second click leads to the
             // unlock alert and not to the shop alert of the case above.
             ASSERT_TRUE(Click(Panel(3) + "/CharacterButton"));
             StepSeconds(1.0);
             ASSERT_TRUE(Click(Panel(3) + "/CharacterButton"));
             ASSERT_TRUE(Click("Canvas/CharacterUnlockAlert/Card/YesButton"));
             StepSeconds(2.0);
             // Confirming the purchase sends nothing yet. The list is still empty at 2.0 seconds,
             // and the event has to be there after the 2 seconds that follow. This relies on the
             // loop having cleared the menu's event before the action.
             EXPECT_TRUE(Analytics().Texts().empty()) << "sent when the ceremony reveals it, at 2.2 s";
             StepSeconds(2.0);
         },
         bought},
        {"a language chosen",
         {},
         [this] {
             ASSERT_TRUE(Click("Canvas/OptionsButton"));
             StepFrames(1);
             ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageRow/Current"));
             StepFrames(1);
             // Drops the Settings event sent by the options button on the way to the language
             // list.
             Analytics().Clear();
             ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageList/Buttons/German"));
         },
         "LanguageChange:German"},
        {"the character of a run", {}, [this] { Swim(); }, "Game:Character:Fish"},
        {"the character of the tutorial", {3, 0, false}, [this] { Swim(); }, "Tutorial:Character:Fish"},
        {"the revive for a video",
         {},
         [this] {
             Ads().Command("ready");
             DieWithTheOfferOpen();
             Analytics().Clear();
             ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/VideoButton"));
         },
         "WatchVideoToRevive"},
        {"the revive for elixir",
         {3, 10},
         [this] {
             DieWithTheOfferOpen();
             Analytics().Clear();
             ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
         },
         "SpendElixirToRevive"},
        {"the revive declined",
         {},
         [this] {
             DieWithTheOfferOpen();
             Analytics().Clear();
             ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/DeclineButton"));
         },
         "SkipRevive"},
        {"the game-over share button",
         {},
         [this] {
             DieWithTheOfferOpen();
             ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/DeclineButton"));
             // Declining leads to the GameOver scene within these 4 seconds, and the share button
             // can only be clicked there.
             StepSeconds(4.0);
             ASSERT_EQ(engine().scenes.ActiveSceneName(), "GameOver");
             Analytics().Clear();
             ASSERT_TRUE(Click("Canvas/ShareButton"));
         },
         "Share"},
    };
    // Every case boots a new game in OpenMenu and ends it with Shutdown, so no event or stored
    // preference is meant to reach the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMenu(c.start);
        // The menu's own event is the one case that is sent before the action.
        std::size_t traced = 0;
        // Clear empties the service's list but not the trace, so the trace lines written so far
        // are counted and skipped later. If the menu left one line, traced is 1 and the search
        // starts at index 1. For the menu case it stays 0, because its event is among those first
        // lines.
        if (c.text != "MainMenu") {
            Analytics().Clear();
            traced = TraceEvents("analytics").size();
        }
        c.act();
        StepFrames(2);
        std::vector<std::string> texts = Analytics().Texts();
        // Only the expected text is counted. Other events may be in the list, such as those of
        // buttons pressed on the way.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), c.text), 1) << ::testing::PrintToString(texts);
        for (const auto& event : Analytics().Events()) {
            EXPECT_FALSE(event.value.has_value()) << event.text;
        }
        std::vector<nlohmann::json> lines = TraceEvents("analytics");
        std::size_t inTrace = 0;
        for (std::size_t i = traced; i < lines.size(); ++i) {
            // The trace has to agree with the service: one line with this text, and no value field
            // in it.
            if (lines[i]["text"] == c.text) {
                ++inTrace;
                EXPECT_FALSE(lines[i].contains("value"));
            }
        }
        EXPECT_EQ(inTrace, 1u) << "traced once";
        Shutdown();
    }
}

TEST_F(AnalyticsManagerTest, AReporterSendsTheTableTextOfItsNumberUnfilledAndDropsANumberOutsideIt) {
    OpenMenu({});
    // The reporter gets only a number, so it has nothing to put into the placeholders and sends
    // "{0}" and "{1}" as they stand. Of the five calls, 10, 4 and 6 have a text; 11 and -1 lie
    // past either end and must leave only a log line.
    GameObject& object = engine().CreateObject("Reporter");
    auto& reporter = object.AddComponent<AnalyticsEventReporter>();
    // No frame is stepped between adding the component and this check, so the pointer has to be
    // set while AddComponent runs.
    ASSERT_EQ(reporter.analyticsManager, AnalyticsManager::instance) << "taken at creation";
    Analytics().Clear();
    reporter.ReportDesignEvent(10);
    reporter.ReportDesignEvent(4);
    reporter.ReportDesignEvent(6);
    reporter.ReportDesignEvent(11);
    reporter.ReportDesignEvent(-1);
    EXPECT_EQ(Analytics().Texts(),
              (std::vector<std::string>{"Share", "CharacterUnlock:{0}", "{0}:Character:{1}"}));
    std::vector<std::string> logged;
    for (const auto& line : TraceEvents("log")) {
        logged.push_back(line["text"]);
    }
    // The whole log text is compared, spelling included, so it has to be changed here and in the
    // logging code together.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Unkown event 11"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Unkown event -1"), logged.end());
}

// Format is a static function that needs no running engine, so this is a plain TEST without the
// fixture.
TEST(AnalyticsManagerFormatTest, FillsNumberedPlaceholdersAndLeavesTheRestAsWritten) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // A placeholder may repeat or come out of order: "{1}{0}{1}" with a and b gives "bab". One
    // without an argument stays as written, doubled braces become single ones, and an unclosed
    // "{0" is kept. Inserted text is not scanned again, so "{1}" put in for "{0}" stays "{1}".
    const Case cases[] = {
        {"{0}:Character:{1}", {"Tutorial", "Fish"}, "Tutorial:Character:Fish"},
        {"CharacterUnlock:{0}", {"Paper Boat"}, "CharacterUnlock:Paper Boat"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"LanguageChange:{0}", {}, "LanguageChange:{0}"},
        {"{{0}} {0", {"x"}, "{0} {0"},
        {"{x}:{}", {"y"}, "{x}:{}"},
        {"{0}", {"{1}"}, "{1}"},
    };
    for (const Case& c : cases) {
        std::string result;
        // The arguments are passed as a braced list, whose length is fixed in the source, so each
        // count needs its own call. The default branch passes two; a case with three would need a
        // branch of its own.
        switch (c.args.size()) {
            case 0:
                result = AnalyticsManager::Format(c.format, {});
                break;
            case 1:
                result = AnalyticsManager::Format(c.format, {c.args[0]});
                break;
            default:
                result = AnalyticsManager::Format(c.format, {c.args[0], c.args[1]});
                break;
        }
        EXPECT_EQ(result, c.expected) << c.format;
    }
}

}  // namespace
}  // namespace rr::test
