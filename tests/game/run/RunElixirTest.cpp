// The elixir a run picks up is the player's once collected: it is stored when the game is sent away
// (where the system may end it unseen) or closed mid-run, as at the run's end, and never twice.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/ElixirManager.h"
#include "game/run/GameController.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

class RunElixirTest : public RunSceneFixture {
protected:
    void Start(const std::string& scene = "Game") {
        StartRun(scene, [](GameDataController& data) {
            data.SetElixir(30);
            data.SetTutorialStatus(true);
        });
        GameObject& object = *engine().Find("GameController");
        run = object.GetComponent<GameController>();
        counter = object.GetComponent<ElixirManager>();
        StepSeconds(0.5);
    }
    // What a collectable does at its pick-up; its glint reaches the counter later.
    void PickUp() { counter->AddSessionElixir(10); }
    void Die(int points) {
        score->score = points;
        movement->gameObject().SetActive(false);
        run->Gameover();
    }
    // The game ends without a word, as a system ends one in the background: nothing more runs.
    std::int32_t StoredAfterAKill() {
        Shutdown();
        Boot(3);
        return engine().prefs.GetInt("Elixir");
    }

    GameController* run = nullptr;
    ElixirManager* counter = nullptr;
};

TEST_F(RunElixirTest, TheRunsElixirIsStoredWhenTheGameIsSentAwayOrClosedAndNothingElseOfTheRun) {
    struct Case {
        const char* what;
        bool quit;  // closed, rather than sent away and then ended there
    };
    for (const Case c : {Case{"sent away, then ended in the background", false}, Case{"closed", true}}) {
        SCOPED_TRACE(c.what);
        Start();
        score->score = 7;
        PickUp();
        PickUp();
        if (c.quit) {
            engine().SendApplicationQuit();
        } else {
            engine().SendApplicationPause(true);
            StepFrames(2);
            EXPECT_EQ(engine().time.TimeScale(), 0.0f) << "the run is frozen, not ended";
            EXPECT_TRUE(movement->gameObject().activeSelf());
        }
        EXPECT_EQ(StoredAfterAKill(), 50) << "the glints still flying count too";
        EXPECT_FALSE(engine().prefs.HasKey("HighScore")) << "the score is stored only at the run's end";
    }
}

TEST_F(RunElixirTest, ElixirStoredWhileTheRunGoesOnIsNotCountedAgainAtItsEnd) {
    struct Case {
        const char* what;
        bool revive;  // a revive paid with elixir between the two trips away
        std::int32_t stored;
    };
    for (const Case c :
         {Case{"two trips away, then the end", false, 60}, Case{"a revive paid between them", true, 50}}) {
        SCOPED_TRACE(c.what);
        Start();
        PickUp();
        engine().SendApplicationPause(true);
        engine().SendApplicationPause(false);
        EXPECT_EQ(engine().prefs.GetInt("Elixir"), 40);
        ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton"));
        StepSeconds(3.2);
        PickUp();
        PickUp();
        if (c.revive) {
            Die(12);
            StepSeconds(1.1);
            ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
            StepSeconds(3.2);
        }
        engine().SendApplicationPause(true);
        engine().SendApplicationPause(false);
        EXPECT_EQ(engine().prefs.GetInt("Elixir"), c.stored);
        ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton"));
        StepSeconds(3.2);
        Die(3);
        EXPECT_EQ(engine().prefs.GetInt("Elixir"), c.stored);
        EXPECT_EQ(GameDataController::instance->GetSessionElixir(), 30) << "all the run picked up";
        engine().SendApplicationQuit();
        EXPECT_EQ(StoredAfterAKill(), c.stored);
    }
}

TEST_F(RunElixirTest, TheTutorialsElixirIsNeverStored) {
    Start("Tutorial");
    PickUp();
    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    engine().SendApplicationQuit();
    EXPECT_EQ(StoredAfterAKill(), 30);
}

}  // namespace
}  // namespace rr::test
