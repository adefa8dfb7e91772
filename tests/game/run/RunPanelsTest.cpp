// The panels of a run: the revive offer after a death and the pause with its 3-2-1 countdown, in the
// run scene as the game builds it.
#include <gtest/gtest.h>

#include "game/progress/ElixirManager.h"
#include "game/run/GameController.h"
#include "game/world/PlayerTrail.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

class RunPanelsTest : public RunSceneFixture {
protected:
    void Start(int storedElixir = 0) {
        StartRun("Game", [storedElixir](GameDataController& data) {
            data.SetElixir(storedElixir);
            data.SetTutorialStatus(true);
        });
        run = engine().Find("GameController")->GetComponent<GameController>();
        StepSeconds(0.5);
    }
    bool Open(const char* path) {
        GameObject* object = engine().Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // A death at a score that earns the offer; the offer opens a second of game time later.
    void DieAt(int points) {
        score->score = points;
        PlayerTrail::LeaveBehind(movement->gameObject());
        movement->gameObject().SetActive(false);
        run->Gameover();
        StepSeconds(1.05);
    }
    std::string CountdownShown() {
        GameObject* text = engine().Find("Canvas/CountdownPanel/CountdownText");
        return text != nullptr && text->activeInHierarchy() ? text->GetComponent<Text>()->text : "";
    }

    GameController* run = nullptr;
};

TEST_F(RunPanelsTest, PauseFreezesTheRunAndTheCountdownShowsThreeTwoOneOnRealSeconds) {
    Start();
    ASSERT_TRUE(Click("Canvas/PauseButton"));
    EXPECT_EQ(engine().time.TimeScale(), 0.0f);
    EXPECT_TRUE(Open("Canvas/ResumePanel"));
    EXPECT_FALSE(Open("Canvas/PauseButton"));
    EXPECT_TRUE(engine().audio.IsPaused());
    float y = body->position().y;
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(body->position().y, y) << "nothing moves while paused";

    ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton"));
    EXPECT_FALSE(Open("Canvas/ResumePanel"));
    EXPECT_EQ(CountdownShown(), "3");
    StepSeconds(0.5);
    EXPECT_EQ(CountdownShown(), "3");
    StepSeconds(1.0);
    EXPECT_EQ(CountdownShown(), "2");
    StepSeconds(1.0);
    EXPECT_EQ(CountdownShown(), "1");
    EXPECT_EQ(engine().time.TimeScale(), 0.0f);
    StepSeconds(0.6);
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    EXPECT_FALSE(Open("Canvas/CountdownPanel"));
    EXPECT_TRUE(Open("Canvas/PauseButton"));
    EXPECT_FALSE(engine().audio.IsPaused());
    EXPECT_FALSE(movement->ignorePlayerCollisions) << "a pause ends without the revive's protection";
}

TEST_F(RunPanelsTest, ExactlyThePriceInElixirBuysTheReviveAndTheRunGoesOnProtected) {
    Start(10);
    DieAt(12);
    ASSERT_TRUE(Open("Canvas/ContinuePanel"));
    EXPECT_EQ(engine().time.TimeScale(), 0.0f);
    EXPECT_FALSE(Open("Canvas/PauseButton"));
    EXPECT_EQ(engine().Find("Canvas/ContinuePanel/Card/ElixirButton/Label")->GetComponent<Text>()->text,
              "10 \nElixir");
    Image* bar =
        engine().Find("Canvas/ContinuePanel/Card/CountdownTrack/CountdownBar")->GetComponent<Image>();
    StepSeconds(2.5);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f) << "the bar fills over five real seconds";

    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
    EXPECT_FALSE(Open("Canvas/ContinuePanel"));
    EXPECT_EQ(engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text, "0");
    EXPECT_TRUE(movement->gameObject().activeSelf()) << "the player is back in the stream";
    GameObject* wake = engine().Find("Player/PlayerTrailParticles");
    ASSERT_NE(wake, nullptr) << "the wake is back on the player";
    EXPECT_TRUE(wake->GetComponent<ParticleEmitter>()->IsEmitting());
    EXPECT_EQ(CountdownShown(), "3");
    StepSeconds(3.05);
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    EXPECT_TRUE(movement->ignorePlayerCollisions) << "three seconds of protection after a revive";
    StepSeconds(3.1);
    EXPECT_FALSE(movement->ignorePlayerCollisions);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 10) << "the payment is stored with the run's end";
}

TEST_F(RunPanelsTest, ElixirStillFlyingToTheCounterPaysForTheRevive) {
    Start(0);
    // A pick-up counts at once; its glint reaches the counter later.
    engine().Find("GameController")->GetComponent<ElixirManager>()->AddSessionElixir(10);
    DieAt(12);
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
    EXPECT_FALSE(Open("Canvas/GoToShopAlert")) << "the player has the price";
    EXPECT_TRUE(movement->gameObject().activeSelf()) << "revived";
}

TEST_F(RunPanelsTest, TooLittleElixirOpensTheAlertAndClosingItBringsBackAFreshOffer) {
    Start(9);
    DieAt(12);
    StepSeconds(3.0);  // most of the countdown gone
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
    EXPECT_FALSE(Open("Canvas/ContinuePanel"));
    ASSERT_TRUE(Open("Canvas/GoToShopAlert"));
    EXPECT_EQ(engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text, "9")
        << "nothing paid";
    StepSeconds(6.0);
    EXPECT_EQ(run->deathCount, 1) << "no countdown runs behind the alert";

    ASSERT_TRUE(Click("Canvas/GoToShopAlert/Card/CloseButton"));
    ASSERT_TRUE(Open("Canvas/ContinuePanel"));
    StepSeconds(4.5);
    EXPECT_TRUE(Open("Canvas/ContinuePanel")) << "a full five seconds again";
    StepSeconds(0.7);
    EXPECT_FALSE(Open("Canvas/ContinuePanel"));
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    EXPECT_EQ(run->deathCount, 2) << "the run has ended";
    EXPECT_EQ(GameDataController::instance->gameData.currentScore, 12);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 9);
}

TEST_F(RunPanelsTest, DecliningEndsTheRunLikeTheCountdownRunningOut) {
    Start(50);
    DieAt(15);
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/DeclineButton"));
    EXPECT_FALSE(Open("Canvas/ContinuePanel"));
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    EXPECT_EQ(run->deathCount, 2);
    EXPECT_EQ(GameDataController::instance->gameData.currentScore, 15);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 50);
}

TEST_F(RunPanelsTest, SentAwayDuringTheCountdownTheRunWaitsFrozenForThePausePanel) {
    struct Case {
        const char* what;
        bool revive;  // the countdown follows a paid revive rather than the pause button
    };
    for (const Case c : {Case{"after the pause button", false}, Case{"after a revive", true}}) {
        Start(10);
        if (c.revive) {
            DieAt(12);
            ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton")) << c.what;
        } else {
            ASSERT_TRUE(Click("Canvas/PauseButton")) << c.what;
            ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton")) << c.what;
        }
        StepSeconds(1.5);
        ASSERT_EQ(CountdownShown(), "2") << c.what;
        float y = body->position().y;

        engine().SendApplicationPause(true);
        StepSeconds(30.0);
        EXPECT_EQ(engine().time.TimeScale(), 0.0f) << c.what << ": nothing runs while away";
        EXPECT_FLOAT_EQ(body->position().y, y) << c.what;
        engine().SendApplicationPause(false);
        StepSeconds(5.0);
        EXPECT_EQ(engine().time.TimeScale(), 0.0f) << c.what << ": frozen until the player resumes";
        EXPECT_TRUE(movement->gameObject().activeSelf()) << c.what << ": the player is alive";
        EXPECT_TRUE(Open("Canvas/ResumePanel")) << c.what;
        EXPECT_FALSE(Open("Canvas/CountdownPanel")) << c.what;
        EXPECT_FALSE(Open("Canvas/PauseButton")) << c.what;
        EXPECT_TRUE(engine().audio.IsPaused()) << c.what;

        ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton")) << c.what;
        EXPECT_EQ(CountdownShown(), "3") << c.what << ": the countdown starts again";
        StepSeconds(2.9);
        EXPECT_EQ(engine().time.TimeScale(), 0.0f) << c.what;
        StepSeconds(0.2);
        EXPECT_EQ(engine().time.TimeScale(), 1.0f) << c.what;
        EXPECT_TRUE(Open("Canvas/PauseButton")) << c.what;
        EXPECT_EQ(movement->ignorePlayerCollisions, c.revive) << c.what << ": a revive keeps its protection";
    }
}

TEST_F(RunPanelsTest, TheReviveOfferCountsNoTimeSpentInTheBackground) {
    struct Case {
        const char* what;
        double beforeAway;  // real seconds from the death to the pause notification
        float fillAtReturn;
    };
    const Case cases[] = {
        {"away while the offer is open", 1.05 + 2.0, 0.4f},
        {"away before the offer opens", 0.2, 0.0f},
    };
    Image* bar = nullptr;
    for (const Case& c : cases) {
        Start(0);
        score->score = 12;
        movement->gameObject().SetActive(false);
        run->Gameover();
        StepSeconds(c.beforeAway);
        engine().SendApplicationPause(true);
        StepSeconds(60.0);
        ASSERT_TRUE(Open("Canvas/ContinuePanel")) << c.what << ": the offer waits for the player";
        bar = engine().Find("Canvas/ContinuePanel/Card/CountdownTrack/CountdownBar")->GetComponent<Image>();
        EXPECT_NEAR(bar->fillAmount, c.fillAtReturn, 0.02f) << c.what;
        EXPECT_EQ(run->deathCount, 1) << c.what;
        engine().SendApplicationPause(false);
        double left = (1.0 - c.fillAtReturn) * 5.0;
        StepSeconds(left - 0.3);
        EXPECT_TRUE(Open("Canvas/ContinuePanel")) << c.what << ": the time left is what it was";
        StepSeconds(0.5);
        EXPECT_FALSE(Open("Canvas/ContinuePanel")) << c.what << ": then it runs out";
        EXPECT_EQ(run->deathCount, 2) << c.what;
    }
}

}  // namespace
}  // namespace rr::test
