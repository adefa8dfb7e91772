/*
 * Drives the run's controller through deaths, revives, application pauses, music changes and the
 * banner, and judges it by clock, audio, panels, stored preferences and trace. StartRun boots a
 * new engine, loads Start for the services, lets the test alter the stored state and then loads
 * the run scene. Small helpers stand in for obstacle, continue panel and countdown by calling the
 * controller in the order those would. The store pointer is taken once per boot, while the scene
 * pointers have to be fetched again with Refresh after a scene load. Many tests loop over cases
 * and start a new run for each one.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "content/scenes/GameScene.h"
#include "content/scenes/ServiceObjects.h"
#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/run/PlayerMovement.h"
#include "game/run/SceneController.h"
#include "game/run/ScoreManager.h"
#include "game/tutorial/Tutorial.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// The lowest score that earns an offer: dying with 5 opens the continue panel, dying with 4 does
// not.
constexpr std::int32_t kContinueScore = 5;
constexpr float kIntroLength = 4.0f;

// Starts switched off, so a test that later finds the object active knows that something in the
// run turned it on.
GameObject* InactiveObject(Scene& scene, const char* name) {
    GameObject& object = scene.CreateObject(name);
    object.SetActive(false);
    return &object;
}

// The run scene, its controller given clips of known lengths and panels the test can watch.
void BuildRunScene(Scene& scene) {
    BuildGameScene(scene);
    GameObject& object = *scene.Find("GameController");
    auto& controller = *object.GetComponent<GameController>();
    controller.scoreManager = object.GetComponent<ScoreManager>();
    // The link is needed in both directions: the controller reads the score, and a score change
    // reaches the controller's ripple.
    controller.scoreManager->gameController = &controller;
    controller.player = scene.Find("Player");
    // The looping clips are longer than the stretches the tests play. The revive test expects a
    // position beyond 4 s after 5 s of play, and a clip shorter than that would already have
    // wrapped round.
    controller.normalModeBGSound = std::make_shared<AudioClip>("MusicNormalLoop", 24.0f);
    controller.fastModeBGSound = std::make_shared<AudioClip>("MusicTurboIntro", kIntroLength);
    controller.fastModeBGSoundLoop = std::make_shared<AudioClip>("MusicTurboLoop", 16.0f);
    controller.continueScore = kContinueScore;
    controller.continuePanel = InactiveObject(scene, "ContinuePanel");
    controller.resumePanel = InactiveObject(scene, "ResumePanel");
    controller.countdownPanel = InactiveObject(scene, "CountdownPanel");
    controller.highScoreCanvas = InactiveObject(scene, "HighScoreCanvas");
    controller.rippleObj = InactiveObject(scene, "Ripple");
}

class GameControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", [](Scene& scene) {
            BuildServiceObjects(scene);
            // Adds a SceneController only if the service objects brought none, so that there is
            // one instance for GameOverLoadStarted to ask.
            if (scene.Find("SceneController") == nullptr) {
                scene.CreateObject("SceneController").AddComponent<SceneController>();
            }
        });
        AddScene("Game", BuildRunScene);
        // An empty scene is enough, since the tests look only at the name of the active scene.
        AddScene("GameOver", [](Scene&) {});
        AddScene("Tutorial", BuildRunScene);
    }

    // A fresh install each time (preferences in memory), `prepare` changes the stored state.
    void StartRun(const std::string& scene = "Game",
                  const std::function<void(GameDataController&)>& prepare = {}) {
        Boot(5, [](EngineConfig& config) { config.usePreferencesFile = false; });
        LoadScene("Start");
        store = GameDataController::instance;
        // Runs once the store exists but before the run scene loads, so the controller starts with
        // the altered values already in place.
        if (prepare) {
            prepare(*store);
        }
        LoadScene(scene);
        Refresh();
        StepFrames(1);
    }

    // The scene's objects, again after a reload.
    void Refresh() {
        // After a scene load the old pointers belong to the unloaded scene and must not be used.
        // The assertion ends only this helper, so the members keep their old values if the
        // controller is not found.
        GameObject* object = engine().Find("GameController");
        ASSERT_NE(object, nullptr);
        controller = object->GetComponent<GameController>();
        music = object->GetComponent<AudioSource>();
        score = object->GetComponent<ScoreManager>();
        movement = controller->player->GetComponent<PlayerMovement>();
    }

    // What a killing obstacle does.
    void Die() {
        // Music and player are already off when Gameover is called, so the controller meets the
        // same state as after a real hit.
        music->Stop();
        controller->player->SetActive(false);
        controller->Gameover();
    }

    // What the continue panel and the resume countdown do for a revive.
    void Revive() {
        // Expects the offer to be open and the clock at 0. Audio is released before ContinueGame,
        // which restarts the music and sets the clock running again.
        movement->Reset();
        controller->continuePanel->SetActive(false);
        StepSeconds(3.0);  // the countdown, real time, frozen game
        engine().audio.SetPaused(false);
        controller->ContinueGame();
    }

    // Declining is a second Gameover without a second hit, which is why deathCount reaches 2 on
    // this path too. The clock is set back to 1 because the offer had stopped it.
    void Decline() {
        controller->Gameover();
        controller->continuePanel->SetActive(false);
        engine().time.SetTimeScale(1.0f);
    }

    // Uses the lowest score that earns an offer and steps 0.1 s past the delay. On return the game
    // is frozen with the panel open, which is the state Revive and Decline start from.
    void DieAndWaitForTheOffer() {
        score->SetScore(kContinueScore);
        Die();
        StepSeconds(controller->delay + 0.1);
        ASSERT_TRUE(controller->continuePanel->activeSelf());
    }

    // Tells of a load still under way, before the active scene has changed, so a test can check
    // the moment of the decision apart from the arrival.
    bool GameOverLoadStarted() const { return !SceneController::instance->isSceneReady; }

    // Counts the writes, not the value, so storing the same number twice shows up as 2. Expecting
    // 1 inside a loop relies on each boot beginning with an empty trace.
    int PrefWrites(const std::string& key) const {
        int writes = 0;
        for (const auto& event : TraceEvents("pref")) {
            writes += event.value("key", "") == key ? 1 : 0;
        }
        return writes;
    }

    GameDataController* store = nullptr;
    GameController* controller = nullptr;
    AudioSource* music = nullptr;
    ScoreManager* score = nullptr;
    PlayerMovement* movement = nullptr;
};

TEST_F(GameControllerTest, FirstDeathOffersTheContinueFromContinueScoreOnly) {
    struct Case {
        const char* what;
        std::int32_t scoreAtDeath;
        bool offered;
    };
    for (const Case& c : {Case{"at exactly continueScore", kContinueScore, true},
                          Case{"below continueScore", kContinueScore - 1, false}}) {
        StartRun();
        score->SetScore(c.scoreAtDeath);
        Die();
        // While a continue may still come the score is held back and the store reads 0. With 4
        // points there is no offer, so 4 is stored in the same call.
        EXPECT_EQ(store->GetCurrentScore(), c.offered ? 0 : c.scoreAtDeath)
            << c.what << ": committed at once";
        // The two steps bracket the delay: nothing has happened 0.1 s before it ends, and the
        // outcome is there 0.1 s after.
        StepSeconds(controller->delay - 0.1);
        EXPECT_FALSE(controller->continuePanel->activeSelf()) << c.what;
        EXPECT_FALSE(GameOverLoadStarted()) << c.what;
        StepSeconds(0.2);
        EXPECT_EQ(controller->continuePanel->activeSelf(), c.offered) << c.what;
        // The offer freezes the game, whereas the way to the game over leaves the clock running.
        EXPECT_EQ(engine().time.TimeScale(), c.offered ? 0.0f : 1.0f) << c.what;
        EXPECT_EQ(GameOverLoadStarted(), !c.offered) << c.what;
        StepSeconds(2.0);
        EXPECT_EQ(engine().scenes.ActiveSceneName(), c.offered ? "Game" : "GameOver") << c.what;
    }
}

TEST_F(GameControllerTest, AfterTheOfferTheNextDeathEndsTheRunWhateverTheScore) {
    struct Case {
        const char* what;
        bool revive;
    };
    for (const Case& c : {Case{"continue declined", false}, Case{"second death after a revive", true}}) {
        StartRun();
        DieAndWaitForTheOffer();
        engine().audio.SetPaused(true);  // as the open continue panel has it
        if (c.revive) {
            Revive();
            EXPECT_EQ(engine().time.TimeScale(), 1.0f) << c.what;
            EXPECT_TRUE(movement->ignorePlayerCollisions) << c.what << ": blinking protection";
            StepSeconds(1.0);
            // A score of 9 would earn an offer on a first death, so its absence below comes from
            // the earlier offer and not from the score.
            score->SetScore(kContinueScore + 4);
            Die();
        } else {
            Decline();
        }
        EXPECT_EQ(controller->deathCount, 2) << c.what;
        // On a fresh install any score above 0 is a new record, so current score and high score
        // must both equal it: 5 when declined, 9 after the revive.
        EXPECT_EQ(store->GetCurrentScore(), score->score) << c.what;
        EXPECT_EQ(engine().prefs.GetInt("HighScore"), score->score) << c.what;
        StepSeconds(controller->delay + 0.1);
        EXPECT_FALSE(controller->continuePanel->activeSelf()) << c.what;
        EXPECT_TRUE(GameOverLoadStarted()) << c.what;
        // Decline leaves the audio paused, so in that case the controller itself has to release
        // it. Revive has already done so in the other.
        EXPECT_FALSE(engine().audio.IsPaused()) << c.what << ": music on lifts the pause";
        StepSeconds(2.0);
        EXPECT_EQ(engine().scenes.ActiveSceneName(), "GameOver") << c.what;
        EXPECT_EQ(PrefWrites("HighScore"), 1) << c.what << ": the score is submitted once";
    }
}

TEST_F(GameControllerTest, TutorialDeathReloadsTheSceneAndStoresNothing) {
    StartRun("Tutorial");
    // With 7 points a normal run would offer a continue, so the tutorial is what rules it out
    // here.
    score->SetScore(kContinueScore + 2);
    // Taken after the score is set, so that the comparison covers just the death and the reload.
    auto prefsBefore = TraceEvents("pref").size();
    Die();
    EXPECT_EQ(controller->deathCount, 0);
    StepSeconds(3.0);
    int tutorialLoads = 0;
    for (const auto& event : TraceEvents("scene")) {
        tutorialLoads += event["name"] == "Tutorial" ? 1 : 0;
    }
    // One load from StartRun and one from the death.
    EXPECT_EQ(tutorialLoads, 2);
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "Tutorial");
    EXPECT_EQ(TraceEvents("pref").size(), prefsBefore) << "no score, elixir, flag or counter stored";
    EXPECT_EQ(store->GetCurrentScore(), 0);
    for (const auto& event : TraceEvents("panel")) {
        EXPECT_NE(event["name"], "ContinuePanel") << "no revive is offered";
    }
    // The reload built a new controller, and the old pointer must not be read any more.
    Refresh();
    EXPECT_EQ(controller->deathCount, 0);
}

// Two conditions have to meet: the tutorial was watched and the run is really over. Watched gives
// a stored 0 after declining; not watched keeps the flag at 1.
TEST_F(GameControllerTest, FirstGameFlagClearsAtTheGameOverAfterTheTutorialOnly) {
    for (bool tutorialWatched : {true, false}) {
        StartRun("Game", [&](GameDataController& data) { data.SetTutorialStatus(tutorialWatched); });
        ASSERT_TRUE(store->GetFirstGameStatus());
        DieAndWaitForTheOffer();
        EXPECT_TRUE(store->GetFirstGameStatus()) << "not before the game over";
        // The first death only led to the offer; this call is the one that ends the run and may
        // clear the flag.
        Decline();
        EXPECT_EQ(store->GetFirstGameStatus(), !tutorialWatched) << tutorialWatched;
        EXPECT_EQ(engine().prefs.GetInt("FirstGame"), tutorialWatched ? 0 : 1) << tutorialWatched;
    }
}

TEST_F(GameControllerTest, EveryGameSceneIsCountedAndShowsTheBannerAtTheTopOfTheView) {
    StartRun();
    EXPECT_EQ(store->GetNumberOfGamesPlayed(), 1);
    EXPECT_EQ(store->GetNumberOfSessionsPlayed(), 1);
    GameObject* banner = controller->highScoreCanvas;
    // Half a second passes with the clock stopped. If the banner counted real time, this would use
    // up its wait and it would already show at the check below.
    engine().time.SetTimeScale(0.0f);
    StepSeconds(0.5);
    engine().time.SetTimeScale(1.0f);
    StepSeconds(0.15);
    EXPECT_FALSE(banner->activeSelf()) << "the banner waits in game-clock time";
    // Allows up to twelve more frames instead of naming the exact one, and stops at the first
    // frame that shows the banner, before it can move on.
    for (int frame = 0; frame < 12 && !banner->activeSelf(); ++frame) {
        StepFrames(1);
    }
    ASSERT_TRUE(banner->activeSelf());
    const Camera* camera = Camera::main(engine());
    // The middle of the view's upper edge, 10 units in front of the camera, which is the depth at
    // which the banner's z of 0 is expected.
    glm::vec3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
    glm::vec3 at = banner->transform().position();
    EXPECT_NEAR(at.x, top.x, 1e-4f);
    EXPECT_NEAR(at.y, top.y, 0.05f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);

    // Loading the scene again in the same boot counts as another game and another session, so both
    // go from 1 to 2. The banner and camera pointers above are stale from here on.
    LoadScene("Game");
    StepFrames(1);
    EXPECT_EQ(engine().prefs.GetInt("NumberOfGamesPlayed"), 2);
    EXPECT_EQ(store->GetNumberOfSessionsPlayed(), 2);

    LoadScene("Tutorial");
    Refresh();
    // Longer than the banner needed in the game scene, so a hidden banner here means that the
    // tutorial shows none.
    StepSeconds(1.0);
    EXPECT_EQ(store->GetNumberOfGamesPlayed(), 2);
    EXPECT_EQ(store->GetNumberOfSessionsPlayed(), 2);
    EXPECT_FALSE(controller->highScoreCanvas->activeSelf());
}

TEST_F(GameControllerTest, TheGamesCountStopsAtItsLargestValueInsteadOfOverflowing) {
    // The value is set before the run scene loads, so counting this run would be INT32_MAX + 1,
    // which a signed 32-bit integer cannot hold. Both the store and the preference must stay at
    // the maximum.
    StartRun("Game", [](GameDataController& data) { data.SetNumberOfGamesPlayed(INT32_MAX); });
    EXPECT_EQ(store->GetNumberOfGamesPlayed(), INT32_MAX);
    EXPECT_EQ(engine().prefs.GetInt("NumberOfGamesPlayed"), INT32_MAX);
}

TEST_F(GameControllerTest, ApplicationPauseFreezesOnlyARunningGame) {
    struct Case {
        const char* what;
        const char* scene;
        // Called after StartRun, so the captured this leads to the controller of the current run
        // and not to that of the case before.
        std::function<void()> stage;
        bool freezes;
    };
    const Case cases[] = {
        {"during play", "Game", [] {}, true},
        {"during the continue panel", "Game", [this] { DieAndWaitForTheOffer(); }, false},
        {"with the countdown panel up (ResumeController stops its own countdown)", "Game",
         [this] {
             controller->countdownPanel->SetActive(true);
             engine().time.SetTimeScale(0.0f);
         },
         false},
        {"while the pause panel is open", "Game",
         [this] {
             controller->resumePanel->SetActive(true);
             engine().time.SetTimeScale(0.0f);
             engine().audio.SetPaused(true);
         },
         false},
        {"after death", "Game",
         [this] {
             // One point is below the threshold of 5, so this is a death without an offer,
             // distinct from the continue panel case above.
             score->SetScore(1);
             Die();
         },
         false},
        {"in the tutorial", "Tutorial", [] {}, false},
    };
    for (const Case& c : cases) {
        StartRun(c.scene);
        c.stage();
        // Cases that must not freeze are compared with their own state from before the pause. The
        // pause panel case, for example, has to stay at time scale 0 with its audio paused.
        float timeScale = engine().time.TimeScale();
        bool audioPaused = engine().audio.IsPaused();
        bool resumeOpen = controller->resumePanel->activeSelf();
        auto panelEvents = TraceEvents("panel").size();

        engine().SendApplicationPause(true);
        StepFrames(2);
        EXPECT_EQ(engine().time.TimeScale(), c.freezes ? 0.0f : timeScale) << c.what;
        EXPECT_EQ(engine().audio.IsPaused(), c.freezes || audioPaused) << c.what;
        engine().SendApplicationPause(false);
        StepFrames(2);
        EXPECT_EQ(controller->resumePanel->activeSelf(), c.freezes || resumeOpen) << c.what;
        // A frozen run opens the resume panel exactly once on return; the other cases leave the
        // panel trace as it was.
        EXPECT_EQ(TraceEvents("panel").size(), panelEvents + (c.freezes ? 1 : 0)) << c.what;
        // Coming back does not restart the game: the clock stays at 0 behind the open resume
        // panel.
        EXPECT_EQ(engine().time.TimeScale(), c.freezes ? 0.0f : timeScale) << c.what << ": the panel resumes";
        EXPECT_EQ(engine().audio.IsPaused(), c.freezes || audioPaused) << c.what;
    }
}

TEST_F(GameControllerTest, ARunOpenedInTheBackgroundWaitsFrozenForTheReturn) {
    struct Case {
        const char* what;
        bool awayAtStart;
        float timeScale;  // after the resume notification
        bool resumePanel;
    };
    const Case cases[] = {
        {"opened while away", true, 0.0f, true},
        {"a resume without a pause", false, 1.0f, false},
    };
    for (const Case& c : cases) {
        StartRun("Game", [&](GameDataController&) {
            if (c.awayAtStart) {
                // Sent while Start is loaded and before the run scene exists, so the controller
                // has to find out at its own start that the application is away.
                engine().SendApplicationPause(true);
            }
        });
        float y = controller->player->transform().position().y;
        StepSeconds(2.5);  // short of the first row
        // The comparison is exact on purpose, since a frozen player must not move at all in the
        // 2.5 s.
        EXPECT_EQ(controller->player->transform().position().y == y, c.awayAtStart) << c.what;
        EXPECT_EQ(engine().audio.IsPaused(), c.awayAtStart) << c.what;
        EXPECT_TRUE(controller->player->activeSelf()) << c.what;
        // In the second case no pause came before, and this must neither stop the clock nor open
        // the panel.
        engine().SendApplicationPause(false);
        StepFrames(2);
        EXPECT_EQ(engine().time.TimeScale(), c.timeScale) << c.what;
        EXPECT_EQ(controller->resumePanel->activeSelf(), c.resumePanel) << c.what;
    }
}

TEST_F(GameControllerTest, MusicFadesInOverOneSecondOfGameClockTime) {
    StartRun();
    double began = engine().time.Time();
    StepSeconds(0.5);
    EXPECT_EQ(music->clip, controller->normalModeBGSound);
    EXPECT_TRUE(music->isPlaying());
    // Halfway through the one-second fade to 0.6 the volume is 0.5 * 0.6 = 0.3; the tolerance
    // leaves room for a frame or two.
    EXPECT_NEAR(music->volume, 0.3f, 0.02f);
    float halfway = music->volume;
    engine().time.SetTimeScale(0.0f);
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(music->volume, halfway) << "frozen game, frozen fade";
    engine().time.SetTimeScale(1.0f);
    // The frame limit keeps the test from running forever if the volume never arrives.
    for (int frame = 0; frame < 120 && music->volume < GameController::kMusicVolume; ++frame) {
        StepFrames(1);
    }
    // Measured on the game clock, so the 2 s spent frozen do not count and the fade still takes 1
    // s, give or take two frames.
    EXPECT_NEAR(engine().time.Time() - began, 1.0, 2.0 * kFrameTime);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
}

TEST_F(GameControllerTest, TurboPlaysTheIntroOnceThenTheLoop) {
    for (const char* scene : {"Game", "Tutorial"}) {
        StartRun(scene, [](GameDataController& data) { data.SetFastModeStatus(true); });
        if (auto* tutorial = engine().Find("GameController")->GetComponent<Tutorial>()) {
            tutorial->StopAllRoutines();  // its prompts would freeze the clock the music waits on
        }
        StepFrames(1);
        EXPECT_EQ(music->clip, controller->fastModeBGSound) << scene;
        EXPECT_TRUE(music->isPlaying()) << scene;
        // At 3.8 s the 4 s intro is still playing. The next 0.4 s lead to 4.2 s, about 0.2 s into
        // the loop, which is why its position must be below 0.3.
        StepSeconds(kIntroLength - 0.2);
        EXPECT_EQ(music->clip, controller->fastModeBGSound) << scene;
        StepSeconds(0.4);
        EXPECT_EQ(music->clip, controller->fastModeBGSoundLoop) << scene;
        EXPECT_TRUE(music->isPlaying()) << scene;
        EXPECT_LT(music->time(), 0.3f) << scene << ": the loop starts from its beginning";
    }
}

TEST_F(GameControllerTest, ReviveRestartsTheMusicFromItsStartAndNeverResumesTheIntro) {
    for (bool turbo : {false, true}) {
        StartRun("Game", [&](GameDataController& data) { data.SetFastModeStatus(turbo); });
        StepSeconds(1.0);  // still inside the turbo intro
        DieAndWaitForTheOffer();
        Revive();
        StepFrames(2);
        // A turbo run revived during its intro goes straight to the loop; a normal run gets its
        // one clip again.
        AudioClipRef expected = turbo ? controller->fastModeBGSoundLoop : controller->normalModeBGSound;
        EXPECT_EQ(music->clip, expected) << turbo;
        EXPECT_TRUE(music->isPlaying()) << turbo;
        EXPECT_LT(music->time(), 0.1f) << turbo;
        EXPECT_LT(music->volume, 0.1f) << turbo << ": faded in again";
        // 5 s reach past the point where an intro timer from before the death would have run out.
        // A late switch or restart would show as another clip or as a position below 4 s.
        StepSeconds(kIntroLength + 1.0);
        EXPECT_EQ(music->clip, expected) << turbo;
        EXPECT_GT(music->time(), kIntroLength) << turbo << ": not restarted later";
        EXPECT_FLOAT_EQ(music->volume, 0.6f) << turbo;
    }
}

TEST_F(GameControllerTest, RipplePlaysWhereTheScorePopUpIsPlacedAnew) {
    StartRun();
    GameObject* ripple = controller->rippleObj;
    Rigidbody* body = controller->player->GetComponent<Rigidbody>();
    // Moves and turns the player before the first score, so a ripple left at its built position or
    // rotation would not match.
    body->SetPosition(body->position() + glm::vec3(0.0f, 2.0f, 0.0f));
    body->transform().SetRotation(glm::angleAxis(0.3f, glm::vec3(0.0f, 0.0f, 1.0f)));
    score->SetScore(1);
    ASSERT_TRUE(ripple->activeSelf());
    EXPECT_EQ(ripple->transform().position(), body->transform().position());
    EXPECT_EQ(ripple->transform().rotation(), body->transform().rotation());
    // Switched off by hand so that a second activation would be noticed. A move of 0.5 is small
    // enough for the pop-up to stay where it is, and the ripple then stays off.
    ripple->SetActive(false);
    body->SetPosition(body->position() + glm::vec3(0.0f, 0.5f, 0.0f));
    score->SetScore(2);
    EXPECT_FALSE(ripple->activeSelf()) << "the pop-up changed in place";
}

TEST_F(GameControllerTest, ClosingTheShopOrTheAlertReopensTheContinuePanel) {
    // Both ways back, from the shop and from the alert, must give the same result: one panel
    // event, which opens the continue panel.
    for (int which = 0; which < 2; ++which) {
        StartRun();
        if (which == 0) {
            controller->HandleShopClose();
        } else {
            controller->HandleGoToShopAlertClose();
        }
        EXPECT_TRUE(controller->continuePanel->activeSelf()) << which;
        auto panels = TraceEvents("panel");
        ASSERT_EQ(panels.size(), 1u) << which;
        EXPECT_EQ(panels[0]["name"], "ContinuePanel");
        EXPECT_EQ(panels[0]["active"], true);
    }
}

}  // namespace
}  // namespace rr::test
