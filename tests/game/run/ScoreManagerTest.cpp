/*
 * Plays runs of the real game scene and checks what writing a score does: the stored value, the
 * change notification, the best-score markers and the pop-up that follows the player. A test seeds
 * the saved bests and flags through the `StartRun` callback, which runs before the run scene
 * loads. Most then call `WireMarkers`, move the body with `Travel` where distance matters, and
 * write scores with `SetScore`. The listener list is shared by the whole class under test, so
 * tests that start more than one run unhook and clear between them. The last test builds its own
 * turbo button instead of writing scores.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/characters/AssetManager.h"
#include "game/progress/PopupTextManager.h"
#include "game/settings/FastMode.h"
#include "game/world/Rotate.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

class ScoreManagerTest : public RunSceneFixture {
protected:
    // Marks and the new-best objects are only wired in the test, so they can be watched.
    void WireMarkers() {
        // Both objects start inactive, so finding one active later means the score write switched
        // it on.
        celebration = &engine().CreateObject("HighScoreCelebration");
        celebration->SetActive(false);
        marker = &engine().CreateObject("FloatingHighScore");
        marker->SetActive(false);
        score->highScoreAnimationParent = celebration;
        score->floatingHighScore = marker;
        // The event is static and holds a pointer to this fixture, so the listener is not tied to
        // one `score` object. Call this after `StartRun`, which sets `score`.
        ScoreManager::OnScoreChange.Add(this, &ScoreManagerTest::Changed);
    }
    void TearDown() override {
        // gtest builds a new fixture for each test, so a listener left here would point at a
        // destroyed object.
        ScoreManager::OnScoreChange.RemoveAll(this);
        RunSceneFixture::TearDown();
    }
    void Changed(std::int32_t value) { changes.push_back(value); }
    // Shifts the body along y at once, without stepping physics or frames, so the next `SetScore`
    // sees exactly this distance.
    void Travel(float units) { body->SetPosition(body->position() + glm::vec3(0, units, 0)); }

    GameObject* celebration = nullptr;
    GameObject* marker = nullptr;
    std::vector<std::int32_t> changes;
};

TEST_F(ScoreManagerTest, ZeroOrNegativeScoresAreStoredAndNothingElse) {
    StartRun();
    WireMarkers();
    glm::vec3 popup = score->popupCanvas->transform().position();
    for (int value : {0, -3}) {
        score->SetScore(value);
        EXPECT_EQ(score->Score(), value);
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(score->popupCanvas->transform().position(), popup);
    // Each write leaves one trace event, even for 0 and -3, so index 1 is the second write.
    auto traced = TraceEvents("score");
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[1]["value"], -3);
}

TEST_F(ScoreManagerTest, OnlyAScoreAboveTheBestIsANewBest) {
    struct Case {
        const char* what;
        int best;
        bool firstGame;
        int scoreWritten;
        bool marked;
    };
    // With a best of 3, writing 3 is no record but 4 is. A best of 0 can be beaten by 1, yet the
    // first-game flag suppresses the markers even for 5 against 0.
    for (const Case& c :
         {Case{"equal to the best", 3, false, 3, false}, Case{"above the best", 3, false, 4, true},
          Case{"best of 0", 0, false, 1, true}, Case{"first game after the tutorial", 0, true, 5, false}}) {
        StartRun("Game", [&](GameDataController& store) {
            store.SetHighScore(c.best);
            store.SetFirstGameStatus(c.firstGame);
        });
        WireMarkers();
        score->SetScore(c.scoreWritten);
        EXPECT_EQ(score->highScoreState == HighScoreState::Show, c.marked) << c.what;
        EXPECT_EQ(marker->activeSelf(), c.marked) << c.what;
        EXPECT_EQ(celebration->activeSelf(), c.marked) << c.what;
        // The change is published in all four cases, marked or not.
        EXPECT_EQ(changes, std::vector<std::int32_t>{c.scoreWritten}) << c.what;
        // The same fixture serves the next case; without the clear, the second case would hold 3
        // and 4 instead of just 4.
        ScoreManager::OnScoreChange.RemoveAll(this);
        changes.clear();
    }
}

TEST_F(ScoreManagerTest, HighlightLastsOneChangeAndCarriesToAPopUpInPlace) {
    StartRun("Game", [](GameDataController& store) {
        store.SetHighScore(1);
        store.SetFirstGameStatus(false);
    });
    WireMarkers();
    Travel(2.0f);
    PopupTextManager& popup = *score->popupTextManager;
    score->SetScore(2);  // beats the best: the pop-up moves and is highlighted
    EXPECT_TRUE(score->isHighScore);
    EXPECT_EQ(popup.popupText->text, "2");
    EXPECT_EQ(glm::vec3(popup.popupText->color), glm::vec3(popup.highScoreColor));
    EXPECT_TRUE(popup.shadow->enabled() && popup.outline->enabled());
    float placed = score->prevYPos;
    // Lets the pop-up animation run on, giving a time to tell continuing from restarting: a later
    // reading above it means still playing, one below it means started again.
    StepFrames(2);
    float poppedFor = popup.popupAnimation->CurrentStateTime();
    Travel(0.5f);
    score->SetScore(3);  // less than a unit on: text changes in place, still highlighted
    EXPECT_EQ(score->highScoreState, HighScoreState::Shown);
    EXPECT_TRUE(score->isHighScore);
    EXPECT_FLOAT_EQ(score->prevYPos, placed);
    EXPECT_EQ(popup.popupText->text, "3");
    StepFrames(1);
    EXPECT_GT(popup.popupAnimation->CurrentStateTime(), poppedFor) << "not popped again";
    // The body is now 2.5 units past the last placement, so this write moves the pop-up and drops
    // the highlight.
    Travel(2.0f);
    score->SetScore(4);
    EXPECT_FALSE(score->isHighScore);
    EXPECT_EQ(glm::vec3(popup.popupText->color), glm::vec3(1.0f)) << "white again";
    EXPECT_FALSE(popup.shadow->enabled() || popup.outline->enabled());
    EXPECT_NE(score->prevYPos, placed);
    EXPECT_NEAR(score->popupCanvas->transform().position().y, body->position().y - 0.1f, 1e-4f);
    StepFrames(1);
    EXPECT_LT(popup.popupAnimation->CurrentStateTime(), poppedFor) << "popped anew";
}

TEST_F(ScoreManagerTest, TheRealMarkerShowsItsStarWhereTheBestWasPassedAndDriftsDown) {
    StartRun("Game", [this](GameDataController& store) {
        store.SetHighScore(3);
        store.SetFirstGameStatus(false);
        // The built packages, as the splash screen loads them.
        AssetManager::instance->LoadAssets();
        // Loading is spread over frames, so they are stepped here, before the run scene opens. The
        // cap of 600 ends the wait if loading stalls.
        for (int i = 0; i < 600 && AssetManager::instance->isLoading; ++i) {
            StepFrames(1);
        }
    });
    ASSERT_TRUE(AssetManager::instance->floatingHighScoreAnimationClip) << "the packaged clip is loaded";
    StepSeconds(1.0);
    score->SetScore(4);
    // This local hides the fixture's `marker`, which stays null because `WireMarkers` is not
    // called; the scene's own object is wanted here.
    GameObject* marker = engine().Find("FloatingHighScore");
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->activeSelf());
    // Wherever in the marker the star is drawn from.
    SpriteRenderer* star = marker->GetComponent<SpriteRenderer>();
    // Looks at the marker itself first, then at its direct children, stopping at the first
    // renderer found.
    for (int i = 0; star == nullptr && i < marker->transform().childCount(); ++i) {
        star = marker->transform().GetChild(i)->gameObject().GetComponent<SpriteRenderer>();
    }
    ASSERT_NE(star, nullptr);
    Camera& camera = *Camera::main(engine());
    // Starts above the top of the view, which is 1 in viewport coordinates, so the first
    // comparison, at frame 9, has something to be below.
    float lastY = 2.0f;
    for (int frame = 0; frame < 40; ++frame) {
        StepFrames(1);
        glm::vec3 seen = camera.WorldToViewportPoint(star->transform().position());
        EXPECT_NEAR(seen.x, 0.5f, 0.01f) << "frame " << frame;
        EXPECT_GT(seen.y, 0.6f) << "frame " << frame;
        EXPECT_LT(seen.y, 0.85f) << "frame " << frame;
        EXPECT_EQ(star->sprite, "HighScoreStar");
        // The bob is small against the drift, so the star keeps moving down the view.
        if (frame % 10 == 9) {
            EXPECT_LT(seen.y, lastY) << "frame " << frame;
            lastY = seen.y;
        }
    }
}

TEST_F(ScoreManagerTest, TutorialNeverPublishesNorHighlightsAndTurboUsesItsOwnBest) {
    StartRun("Tutorial", [](GameDataController& store) { store.SetFirstGameStatus(false); });
    WireMarkers();
    Travel(2.0f);
    score->SetScore(1);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(score->isHighScore);
    EXPECT_NE(score->prevYPos, 0.0f) << "the pop-up still moves with the player";

    ScoreManager::OnScoreChange.RemoveAll(this);
    StartRun("Game", [](GameDataController& store) {
        store.SetHighScore(2);
        store.SetFastModeHighScore(40);
        store.SetFirstGameStatus(false);
        store.SetFastModeStatus(true);
    });
    WireMarkers();
    // Turbo is on, so the best in use is 40 and not 2. Writing 3 beats only the normal best, and
    // the state stays `NotShown`.
    EXPECT_EQ(score->highscore, 40);
    score->SetScore(3);
    EXPECT_EQ(score->highScoreState, HighScoreState::NotShown)
        << "beating the normal best in turbo is no record";
}

TEST_F(ScoreManagerTest, TurboButtonPressedTwiceKeepsTheModeButRecordsTheSwitch) {
    StartRun();
    GameObject& ring = engine().CreateObject("OuterRing");
    Rotate& rotate = ring.AddComponent<Rotate>();
    GameObject& button = engine().CreateObject("FastModeButton");
    Image& image = button.AddComponent<Image>();
    FastMode& fast = button.AddComponent<FastMode>();
    // The references are set before the first frame is stepped; after that frame the ring already
    // turns at its off speed.
    fast.outerRing = &ring;
    fast.fastModeImage = &image;
    StepFrames(1);
    EXPECT_FLOAT_EQ(rotate.rotationSpeed, FastMode::kRingSpeedOff);
    fast.ToggleFastMode();
    EXPECT_TRUE(engine().prefs.GetInt("FastMode"));
    EXPECT_FLOAT_EQ(rotate.rotationSpeed, FastMode::kRingSpeedOn);
    EXPECT_EQ(image.color, fast.fastModeColor);
    fast.ToggleFastMode();
    EXPECT_EQ(engine().prefs.GetInt("FastMode"), 0);
    // Two presses bring `FastMode` back to 0, but `FastModeSelected` stays at 1, so it records
    // that the switch was used and not its current position.
    EXPECT_EQ(engine().prefs.GetInt("FastModeSelected"), 1);
    EXPECT_EQ(image.color, glm::vec4(1.0f));
}

}  // namespace
}  // namespace rr::test
