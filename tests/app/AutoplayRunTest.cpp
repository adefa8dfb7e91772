#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/scenes/GameScenes.h"
#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/services/RatenReview.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

// What a headless run of the game left in its trace.
struct RunTrace {
    std::vector<nlohmann::json> events;

    std::vector<nlohmann::json> Of(const std::string& ev) const {
        std::vector<nlohmann::json> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [&](const nlohmann::json& e) { return e["ev"] == ev; });
        return found;
    }
};

class AutoplayRunTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeTempFolder("rr-autoplay"); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    RunTrace Play(const std::string& args) {
        std::string trace = (folder / "trace.jsonl").string();
        CommandResult result = RunCommand(std::string(RR_BINARY) + " --headless --scene Game --data-dir " +
                                          (folder / "data").string() + " --trace " + trace + " " + args);
        EXPECT_EQ(result.exitCode, 0) << result.out;
        RunTrace run;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            run.events.push_back(nlohmann::json::parse(line));
        }
        return run;
    }

    std::filesystem::path folder;
};

TEST_F(AutoplayRunTest, TheBotAnswersTheConsentAndSwimsAMinuteThroughEveryObstacleKind) {
    // A seed whose minute meets the rare full tree; every new pool in the scene shifts the draws.
    RunTrace run = Play("--autoplay --frames 3600 --seed 5");
    int best = 0;
    for (const auto& score : run.Of("score")) {
        best = std::max(best, score["value"].get<int>());
    }
    EXPECT_GE(best, 30);
    std::set<std::string> kinds;
    for (const auto& spawn : run.Of("spawn")) {
        kinds.insert(spawn["kind"].get<std::string>());
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"Anglerfish", "Crocodile", "LilyPad", "Shore", "SideStones",
                                            "SlowTrap", "Stone", "StoneBunch", "Tree", "TreeHalf"}));
    std::set<std::string> pickups;
    for (const auto& pickup : run.Of("pickup")) {
        pickups.insert(pickup["kind"].get<std::string>());
    }
    EXPECT_EQ(pickups, (std::set<std::string>{"BubbleShield", "Collectable"}));
}

TEST_F(AutoplayRunTest, WithoutInputTheRunLaysRowAfterRowUntilAnObstacleEndsIt) {
    std::ofstream(folder / "consent.txt") << "0.2 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box\n"
                                             "0.4 click Canvas/AdConsentPanel/Card/OkButton\n";
    RunTrace run = Play("--frames 1800 --seed 3 --script " + (folder / "consent.txt").string());
    std::set<int> rows;
    for (const auto& spawn : run.Of("spawn")) {
        rows.insert(spawn["row"].get<int>());
    }
    ASSERT_GE(rows.size(), 2u) << "the row trigger asks for the rows after the first";
    EXPECT_EQ(*rows.rbegin(), static_cast<int>(rows.size()) - 1) << "rows are counted from 0 without gaps";
    auto deaths = run.Of("death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(run.Of("scene").back()["name"], "GameOver");
    EXPECT_EQ(run.Of("lane").size(), 0u) << "nobody steered";
}

// A desktop monitor or a square window gets a portrait play area of the reference shape, so a run
// there is the run of a phone: nothing dies in the first second, and the same seed plays the same.
TEST_F(AutoplayRunTest, OnAnyWindowShapeTheBotPlaysTheRunOfThePortraitScreen) {
    auto play = [&](const std::string& size) {
        std::filesystem::remove_all(folder / "data");  // each shape starts as a new player
        RunTrace run = Play("--autoplay --frames 1800 --seed 4 --size " + size);
        std::vector<nlohmann::json> kept;
        std::copy_if(run.events.begin(), run.events.end(), std::back_inserter(kept),
                     [](const nlohmann::json& e) { return e["ev"] != "log"; });
        return std::pair(run, kept);
    };
    auto [portrait, portraitEvents] = play("1080x1920");
    ASSERT_FALSE(portrait.Of("score").empty());
    for (const std::string size : {"1920x1080", "1000x1000", "800x600"}) {
        auto [run, events] = play(size);
        auto deaths = run.Of("death");
        auto runStart = run.Of("scene");
        ASSERT_GE(runStart.size(), 2u) << size;
        ASSERT_EQ(runStart[1]["name"], "Game") << size;
        double started = runStart[1]["t"].get<double>();
        for (const auto& death : deaths) {
            EXPECT_GT(death["t"].get<double>() - started, 1.0) << size << " died in the run's first second";
        }
        EXPECT_EQ(events, portraitEvents) << size << " plays differently from the portrait screen";
    }
}

// The bot swims past the revive score; from then on taps of the script keep sending the player to
// the left lane until something there kills it. A first run finds when the score is reached, a
// second when the player dies and the offer opens; the third presses the offer's video button,
// revives, and later dies again for good.
TEST_F(AutoplayRunTest, ARunThatDiesAboveTheReviveScoreRevivesByVideoAndPaysNothing) {
    auto play = [&](const std::string& script, int frames) {
        std::filesystem::remove_all(folder / "data");  // the same new player each time
        std::ofstream(folder / "revive.txt") << "0.1 ad ready\n" << script;
        return Play("--autoplay --seed 4 --frames " + std::to_string(frames) + " --script " +
                    (folder / "revive.txt").string());
    };
    auto first = [](const std::vector<nlohmann::json>& events,
                    const std::function<bool(const nlohmann::json&)>& match) {
        auto it = std::find_if(events.begin(), events.end(), match);
        return it == events.end() ? -1 : (*it)["f"].get<int>();
    };
    auto offerOpens = [](const nlohmann::json& e) { return e["name"] == "ContinuePanel" && e["active"]; };
    // Taps beside the offer's card, on the left half of the screen.
    auto tapsLeft = [](int from, int to) {
        std::string lines;
        for (int f = from; f < to; f += 4) {
            lines += "@" + std::to_string(f) + " tap 0.05 0.5\n";
        }
        return lines;
    };

    RunTrace free = play("", 1500);
    const int passed = first(free.Of("score"), [](const nlohmann::json& e) { return e["value"] >= 12; });
    ASSERT_GT(passed, 0) << "the bot reaches the revive score";
    RunTrace pushed = play(tapsLeft(passed, passed + 1200), passed + 1500);
    const int died = first(pushed.Of("death"), [](const nlohmann::json&) { return true; });
    const int offered = first(pushed.Of("panel"), offerOpens);
    ASSERT_GT(died, passed);
    ASSERT_GT(offered, died) << "a death above the revive score opens the offer";

    RunTrace run =
        play(tapsLeft(passed, died) + "@" + std::to_string(offered + 30) +
                 " click Canvas/ContinuePanel/Card/VideoButton\n" + tapsLeft(offered + 400, offered + 2000),
             offered + 2400);
    std::vector<std::string> ads;
    for (const auto& ad : run.Of("ad")) {
        if (ad["event"] != "initialised") {
            ads.push_back(ad["event"]);
            EXPECT_GT(ad["f"].get<int>(), offered);
        }
    }
    EXPECT_EQ(ads, (std::vector<std::string>{"requested", "opened", "reward", "closed"}));
    // The run ends at the game-over screen; the bot may start the next one after it.
    const int gameOver =
        first(run.Of("scene"), [](const nlohmann::json& e) { return e["name"] == "GameOver"; });
    ASSERT_GT(gameOver, 0);
    auto before = [gameOver](std::vector<nlohmann::json> events) {
        std::erase_if(events, [gameOver](const nlohmann::json& e) { return e["f"].get<int>() > gameOver; });
        return events;
    };
    auto deaths = before(run.Of("death"));
    ASSERT_EQ(deaths.size(), 2u) << "revived, then died again";
    EXPECT_EQ(first(run.Of("panel"), offerOpens), offered);
    auto panels = before(run.Of("panel"));
    EXPECT_EQ(std::count_if(panels.begin(), panels.end(), offerOpens), 1) << "one revive a run";
    auto stored = before(run.Of("pref"));
    std::erase_if(stored, [](const nlohmann::json& e) { return e["key"] != "Elixir"; });
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back()["value"], 10 * static_cast<int>(before(run.Of("collect")).size()))
        << "what the run collected, with nothing paid for the revive";
}

// In the game itself: the bot takes a returning player's way from the splash through the menu into
// a run, after a death from the game-over screen into the next run, and answers the panels on the way.
class AutoplayBotFlowTest : public GameFixture {
protected:
    bool RunUntilScene(const std::string& name, int frames = 900) {
        for (int i = 0; i < frames && engine().scenes.ActiveSceneName() != name; ++i) {
            StepFrames(1);
        }
        return engine().scenes.ActiveSceneName() == name;
    }

    // A returning player who has had the tutorial and owns the first character, in a run.
    void StartARun(std::uint32_t seed, std::int32_t elixir = 0) {
        Boot(seed, [](EngineConfig& config) { config.autoplay = true; });
        GameScenes::Register(engine());
        engine().prefs.SetInt("FirstOpen", 0);
        engine().prefs.SetInt("TutorialWatched", 1);
        engine().prefs.SetInt("Elixir", elixir);
        engine().prefs.SetString(
            "CharactersUnlocked",
            "true,false,false,false,false,false,false,false,false,false,false,false,false");
        LoadScene("Splash");
        ASSERT_TRUE(RunUntilScene("MainMenu")) << "consent answered, packages loaded";
        ASSERT_TRUE(RunUntilScene("Game")) << "the character tapped";
        StepFrames(30);
    }

    // A death before the revive score ends the run at once.
    void Die() {
        engine().Find("Player")->SetActive(false);
        engine().Find("GameController")->GetComponent<GameController>()->Gameover();
    }

    std::vector<std::string> Scenes() {
        std::vector<std::string> order;
        for (const auto& scene : TraceEvents("scene")) {
            order.push_back(scene["name"]);
        }
        return order;
    }
};

TEST_F(AutoplayBotFlowTest, FromTheSplashThroughTheMenuIntoARunAndAfterADeathIntoTheNext) {
    ASSERT_NO_FATAL_FAILURE(StartARun(2));
    Die();
    ASSERT_TRUE(RunUntilScene("GameOver"));
    ASSERT_TRUE(RunUntilScene("Game")) << "retry tapped";
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Splash", "MainMenu", "Game", "GameOver", "Game"}));
    EXPECT_EQ(engine().prefs.GetInt("AdConsent"), 1);
}

// A panel over the game-over screen takes the taps meant for retry: the bot answers it the way that
// neither spends nor leaves, then retries. The rating prompt opens with the screen at its game; the
// unlock notice opens 2 s in (a slower hand than the bot's meets it), so the test opens it then.
TEST_F(AutoplayBotFlowTest, AtTheGameOverScreenTheBotAnswersTheUnlockNoticeAndTheRatingPromptThenRetries) {
    struct Case {
        const char* panel;
        bool ratingDue;
    };
    for (const Case& c : {Case{"CharacterUnlockNotification", false}, Case{"RatePanel", true}}) {
        SCOPED_TRACE(c.panel);
        ASSERT_NO_FATAL_FAILURE(StartARun(2, 200));
        if (c.ratingDue) {
            GameDataController::instance->SetNumberOfSessionsPlayed(RatenReview::kFirstThreshold);
        }
        Die();
        ASSERT_TRUE(RunUntilScene("GameOver"));
        GameObject* panel = engine().Find(std::string("Canvas/") + c.panel);
        ASSERT_NE(panel, nullptr);
        if (!c.ratingDue) {
            GameDataController::instance->SetCharacterUnlockNotificationStatus(
                CharacterUnlockNotificationStatus::Show);
            panel->SetActive(true);
        }
        ASSERT_TRUE(panel->activeSelf());
        EXPECT_TRUE(RunUntilScene("Game")) << "still at the game-over screen";
        EXPECT_EQ(Scenes(), (std::vector<std::string>{"Splash", "MainMenu", "Game", "GameOver", "Game"}));
        if (c.ratingDue) {
            EXPECT_EQ(RatenReview::rateThreshold, RatenReview::kFirstThreshold + RatenReview::kLaterGames)
                << "answered later";
        } else {
            EXPECT_EQ(GameDataController::instance->GetCharacterUnlockNotificationStatus(),
                      CharacterUnlockNotificationStatus::Shown)
                << "answered cancel";
        }
        Shutdown();
    }
}

// In the menu the quit question is answered "no", and the bot plays on.
TEST_F(AutoplayBotFlowTest, InTheMenuTheBotAnswersTheQuitQuestionNoAndPlaysOn) {
    ASSERT_NO_FATAL_FAILURE(StartARun(2));
    engine().scenes.LoadScene("MainMenu");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    GameObject* alert = engine().Find("Canvas/QuitAlert");
    ASSERT_NE(alert, nullptr);
    alert->SetActive(true);  // as the back key opens it
    EXPECT_TRUE(RunUntilScene("Game")) << "still in the menu";
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Splash", "MainMenu", "Game", "MainMenu", "Game"}));
}

}  // namespace
}  // namespace rr::test
