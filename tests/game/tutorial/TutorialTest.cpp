// The guided first run in the game's own scenes: the frozen tap prompts, the first rows, the elixir
// to collect, the way into the run, a death that starts it over, and the skip button.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "game/progress/GameDataController.h"
#include "game/run/PlayerMovement.h"
#include "game/run/SceneController.h"
#include "game/tutorial/Tutorial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Plays the guided first run through the game's registered scenes, from the splash to the tutorial
// and on into the run, using simulated frames, taps and stored preferences. Start comes first in
// each test: it boots the engine, picks a first-time or returning player and fills the pointers
// that the other helpers read. RunUntil is the clock beneath the waits, stepping frames until a
// prompt, a scene name or a trace event appears. LearnTheTaps builds on Answer, and
// PlayToTheClosingWords builds on LearnTheTaps, so a test can join at the stage it needs.
class TutorialTest : public GameFixture {
protected:
    // From the splash with consent given, into the tutorial (through the menu for a first-timer).
    void Start(bool watchedBefore, int screenHeight = 1920) {
        Boot(7, [screenHeight](EngineConfig& config) { config.screen.height = screenHeight; });
        GameScenes::Register(engine());
        // Preferences are stored before the splash loads, so the first scene already opens with
        // them in place.
        engine().prefs.SetInt("FirstOpen", 0);
        engine().prefs.SetInt("AdConsent", 1);
        engine().prefs.SetString(
            "CharactersUnlocked",
            "true,false,false,false,false,false,false,false,false,false,false,false,false");
        engine().prefs.SetInt("TutorialWatched", watchedBefore ? 1 : 0);
        LoadScene("Splash");
        ASSERT_TRUE(RunUntil([&] { return engine().scenes.ActiveSceneName() == "MainMenu"; }, 10.0));
        SceneController::instance->LoadSceneByName("Tutorial");
        ASSERT_TRUE(RunUntil([&] { return Prompt("RightTapPrompt"); }, 10.0));
        GameObject* player = engine().Find("Player");
        movement = player->GetComponent<PlayerMovement>();
        body = player->GetComponent<Rigidbody>();
        tutorial = engine().Find("GameController")->GetComponent<Tutorial>();
    }
    // Checks the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame. The limit is counted in frames, 60 to the second: 0.1 allows 6
    // and 10.0 allows 600. It therefore also runs out while game time is frozen.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) {
            StepFrames(1);
        }
        return done();
    }
    // A panel that is not in the current scene counts as not shown, so this can be polled across
    // scene loads. A panel that is active itself under an inactive parent does not count either.
    bool Prompt(const std::string& name) {
        GameObject* panel = engine().Find("TutorialCanvas/" + name);
        return panel != nullptr && panel->activeInHierarchy();
    }
    bool Frozen() { return engine().time.TimeScale() == 0.0f; }
    // Answers a tap prompt on its own tap area; the player then moves one lane.
    void Answer(const std::string& prompt) {
        // Waits for the freeze as well as the panel, so the tap never lands on a prompt that is
        // visible while time still runs.
        ASSERT_TRUE(RunUntil([&] { return Prompt(prompt) && Frozen(); }, 5.0)) << prompt;
        ASSERT_TRUE(Click("TutorialCanvas/" + prompt + "/TapArea")) << prompt;
    }
    // The two tap prompts, twice each, ending in the centre lane with real taps steering.
    void LearnTheTaps() {
        // Each right is undone by the following left: counted in lanes from the centre, the player
        // goes 1, 0, 1, 0.
        for (const char* prompt : {"RightTapPrompt", "LeftTapPrompt", "RightTapPrompt", "LeftTapPrompt"}) {
            Answer(prompt);
        }
        ASSERT_TRUE(RunUntil([&] { return Prompt("SteerPrompt"); }, 3.0));
    }
    // From the frozen first prompt through the first rows to the closing words.
    void PlayToTheClosingWords() {
        LearnTheTaps();
        // The count of zero belongs to the condition: the first row must arrive without an elixir.
        ASSERT_TRUE(RunUntil([&] { return Spawned("Collectable") == 0 && Prompt("DodgePrompt"); }, 4.0));
        Steer(-1.0f);  // the first row takes the centre and the right lane
        ASSERT_TRUE(RunUntil([&] { return Prompt("ElixirPrompt"); }, 6.0));
        // The elixir must be laid within six frames of its prompt, and exactly one of them.
        ASSERT_TRUE(RunUntil([&] { return Spawned("Collectable") == 1; }, 0.1));
        // Past the first row, back to the centre, where the elixir floats beside the left obstacle.
        float firstRowPassed = body->position().y + 3.5f;
        // The threshold was fixed before the wait, so it stays put while the player climbs towards
        // it.
        ASSERT_TRUE(RunUntil([&] { return body->position().y > firstRowPassed; }, 6.0));
        Steer(1.0f);
        ASSERT_TRUE(RunUntil([&] { return Prompt("CompletionPanel"); }, 10.0)) << "the elixir was collected";
    }
    // Counts trace events, not live objects, so an elixir that has already been passed still
    // counts. An event without a kind matches no named kind.
    int Spawned(const std::string& kind) {
        int count = 0;
        for (const auto& e : TraceEvents("pickup")) {
            count += e.value("kind", "") == kind ? 1 : 0;
        }
        return count;
    }
    float X() { return body->position().x; }
    // Only the sign of the side matters: a negative one taps at a fifth of the width, anything
    // else, zero included, at four fifths.
    void Steer(float side) { Tap(side < 0 ? 0.2f : 0.8f, 0.5f); }

    // Borrowed from the tutorial scene that Start opened, not owned. After another scene has
    // loaded, objects must be looked up again, as the background test does with the player.
    PlayerMovement* movement = nullptr;
    Rigidbody* body = nullptr;
    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, TheTapPromptsWaitFrozenAndOnlyTheirTapAreasMoveThePlayer) {
    Start(false);
    EXPECT_FALSE(engine().Find("Canvas/SkipPanel")->activeSelf()) << "a first-timer cannot skip";
    // Start returns as soon as the prompt is visible, so the freeze is awaited separately.
    ASSERT_TRUE(RunUntil([&] { return Frozen(); }, 2.0));
    float x = X();
    Steer(-1.0f);  // a real tap on the stream, outside the tap area
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(X(), x) << "real taps do nothing yet";
    EXPECT_TRUE(Prompt("RightTapPrompt"));

    Answer("RightTapPrompt");
    EXPECT_FALSE(Frozen());
    ASSERT_TRUE(RunUntil([&] { return Prompt("LeftTapPrompt"); }, 2.0));
    // Compared with the position before the ignored tap, so the whole shift comes from the
    // prompt's own tap.
    EXPECT_GT(X(), x + 1.0f) << "the prompt's tap moved the player right";
    Answer("LeftTapPrompt");
    ASSERT_TRUE(RunUntil([&] { return Prompt("RightTapPrompt"); }, 2.0)) << "the pair is asked twice";
    Answer("RightTapPrompt");
    Answer("LeftTapPrompt");
    ASSERT_TRUE(RunUntil([&] { return Prompt("SteerPrompt"); }, 2.0));
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(movement->ignoreInput) << "real taps steer from here on";
}

TEST_F(TutorialTest, EachTapAreaCoversExactlyItsHalfOfTheScreen) {
    // Start runs again for each height, since the screen size is part of the boot configuration.
    for (int height : {1920, 2340}) {
        Start(false, height);
        for (const char* prompt : {"RightTapPrompt", "LeftTapPrompt"}) {
            ASSERT_TRUE(RunUntil([&] { return Prompt(prompt) && Frozen(); }, 5.0)) << prompt;
            auto placed = engine().ui.ElementRect(
                *engine().Find(std::string("TutorialCanvas/") + prompt + "/TapArea"), engine().screen);
            ASSERT_TRUE(placed.has_value()) << prompt;
            const UiRect& area = placed->first;
            float width = static_cast<float>(engine().screen.width);
            bool right = std::string(prompt) == "RightTapPrompt";
            std::string what = std::string(prompt) + " at 1080x" + std::to_string(height);
            // With a width of 1080 the right area must span 540 to 1080 and the left 0 to 540, so
            // the two meet without gap or overlap.
            EXPECT_NEAR(area.min.x, right ? 0.5f * width : 0.0f, 0.01f) << what;
            EXPECT_NEAR(area.max().x, right ? width : 0.5f * width, 0.01f) << what;
            EXPECT_NEAR(area.min.y, 0.0f, 0.01f) << what;
            EXPECT_NEAR(area.max().y, static_cast<float>(height), 0.01f) << what;
            // Answering is what brings up the next prompt, so the left area can be measured only
            // after the right one is tapped.
            Answer(prompt);
        }
    }
}

TEST_F(TutorialTest, TheBackgroundNeitherThawsAPromptNorLetsTheRunAfterItGoOnAlone) {
    Start(false);
    ASSERT_TRUE(RunUntil([&] { return Frozen(); }, 2.0));
    engine().SendApplicationPause(true);
    StepSeconds(10.0);
    engine().SendApplicationPause(false);
    StepSeconds(1.0);
    EXPECT_TRUE(Frozen()) << "the prompt still waits";
    EXPECT_TRUE(Prompt("RightTapPrompt"));
    PlayToTheClosingWords();

    // Sent away during the closing 3-2-1: the run opens behind it and must wait for the player.
    ASSERT_TRUE(
        RunUntil([&] { return engine().Find("TutorialCanvas/TutorialCountdown")->activeSelf(); }, 2.0));
    // The pause is sent while the countdown shows, and the scene change is then expected to happen
    // in the background.
    engine().SendApplicationPause(true);
    ASSERT_TRUE(RunUntil([&] { return engine().scenes.ActiveSceneName() == "Game"; }, 8.0));
    StepSeconds(20.0);
    EXPECT_TRUE(Frozen()) << "the run does not start while away";
    // The run scene has its own player, so the one remembered from the tutorial is not used.
    GameObject* player = engine().Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->activeSelf());
    engine().SendApplicationPause(false);
    StepSeconds(2.0);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(player->activeSelf());
    GameObject* pausePanel = engine().Find("Canvas/ResumePanel");
    ASSERT_NE(pausePanel, nullptr);
    EXPECT_TRUE(pausePanel->activeInHierarchy()) << "the way back in is the pause panel";
}

TEST_F(TutorialTest, DodgingTheRowAndCollectingTheElixirLeadsIntoTheRun) {
    Start(false);
    PlayToTheClosingWords();
    // The closing panel is already up here, yet the flag is still 0; it must read 1 once the run
    // scene is active.
    EXPECT_EQ(engine().prefs.GetInt("TutorialWatched"), 0) << "stored at the end of the closing words";
    StepSeconds(0.5);  // the pick-up's glint has landed on the counter
    EXPECT_EQ(engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text,
              std::to_string(engine().prefs.GetInt("Elixir")))
        << "the tutorial's elixir is never stored, so the counter does not claim it";
    ASSERT_TRUE(RunUntil([&] { return engine().scenes.ActiveSceneName() == "Game"; }, 8.0));
    EXPECT_EQ(engine().prefs.GetInt("TutorialWatched"), 1);
}

TEST_F(TutorialTest, AMissedElixirComesAgainAndAHitStartsTheTutorialOver) {
    Start(false);
    LearnTheTaps();
    ASSERT_TRUE(RunUntil([&] { return Prompt("DodgePrompt"); }, 4.0));
    Steer(-1.0f);
    // Measured from the dodge prompt, earlier than in PlayToTheClosingWords, which measures from
    // the elixir prompt, hence the longer distance.
    float firstRowPassed = body->position().y + 9.5f;
    ASSERT_TRUE(RunUntil([&] { return body->position().y > firstRowPassed; }, 10.0));
    Steer(1.0f);
    // Going from the left lane to the right takes two taps, and the second waits until the first
    // has taken effect.
    ASSERT_TRUE(RunUntil([&] { return X() > 0.5f || movement->move; }, 2.0));
    Steer(1.0f);  // into the right lane, beside every elixir row
    ASSERT_TRUE(RunUntil([&] { return Spawned("Collectable") >= 3; }, 20.0))
        << "passed twice, laid a third time";
    EXPECT_TRUE(Prompt("ElixirPrompt"));

    // Into the left lane, onto the left obstacle of the next elixir row.
    Steer(-1.0f);
    StepSeconds(0.3);
    Steer(-1.0f);
    // The reloaded scene has the same name as the current one, so the active name could not reveal
    // the restart; a growing number of scene events does.
    int loads = static_cast<int>(TraceEvents("scene").size());
    ASSERT_TRUE(RunUntil([&] { return static_cast<int>(TraceEvents("scene").size()) > loads; }, 12.0));
    EXPECT_EQ(TraceEvents("scene").back()["name"], "Tutorial") << "a death starts it over";
    ASSERT_TRUE(RunUntil([&] { return Prompt("RightTapPrompt") && Frozen(); }, 5.0));
}

TEST_F(TutorialTest, AReturningPlayerMaySkipFromAFrozenPromptIntoARunningGame) {
    Start(true);
    ASSERT_TRUE(engine().Find("Canvas/SkipPanel")->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Frozen(); }, 2.0));
    // The skip is pressed while time stands still, so it has to lift the freeze itself for the
    // game to open running.
    ASSERT_TRUE(Click("Canvas/SkipPanel"));
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(tutorial->allowReload);
    ASSERT_TRUE(RunUntil([&] { return engine().scenes.ActiveSceneName() == "Game"; }, 5.0));
    // Start stored 1 for a returning player, so this shows that skipping does not clear the flag,
    // not that it sets it.
    EXPECT_EQ(engine().prefs.GetInt("TutorialWatched"), 1) << "unchanged by the skip";
}

}  // namespace
}  // namespace rr::test
