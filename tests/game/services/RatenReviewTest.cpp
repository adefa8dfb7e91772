// The rating prompt on the game-over screen as the game builds it: when it comes, where its
// choices move it, and the store page it opens.
#include <gtest/gtest.h>

#include "content/scenes/GameOverScene.h"
#include "content/scenes/ServiceObjects.h"
#include "game/progress/GameDataController.h"
#include "game/services/RatenReview.h"
#include "platform/services/ScriptedUrlOpener.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Drives the rating prompt by setting the count of games played, loading the game-over scene and
// reading whether its panel is active a frame later. The Start scene is loaded first because it
// builds the service objects that the tests then reach through GameDataController::instance. The
// next game that prompts carries over from one game-over screen to the next, so the order of calls
// within a test matters, and only a new boot resets it.
class RatenReviewTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", [](Scene& scene) { BuildServiceObjects(scene); });
        AddScene("GameOver", BuildGameOverScene);
        Boot();
        LoadScene("Start");
    }
    // The game-over screen after the `games`th game of this app run.
    bool PromptAfterGame(int games) {
        GameDataController::instance->SetNumberOfSessionsPlayed(games);
        LoadScene("GameOver");
        StepFrames(1);
        return engine().Find("Canvas/RatePanel")->activeSelf();
    }
    // The cast is unchecked, so it holds only while the engine's link opener is a
    // ScriptedUrlOpener.
    ScriptedUrlOpener& Opener() { return static_cast<ScriptedUrlOpener&>(engine().Links()); }
};

TEST_F(RatenReviewTest, ComesAtTheThresholdGameOnly) {
    EXPECT_EQ(RatenReview::rateThreshold, 5);
    EXPECT_FALSE(PromptAfterGame(4));
    EXPECT_TRUE(PromptAfterGame(5));
    EXPECT_FALSE(PromptAfterGame(6));
}

TEST_F(RatenReviewTest, LaterMovesItFiveGamesAndRatingFiftyAndOpensTheStorePage) {
    ASSERT_TRUE(PromptAfterGame(5));
    ASSERT_TRUE(Click("Canvas/RatePanel/Card/LaterButton"));
    EXPECT_FALSE(engine().Find("Canvas/RatePanel")->activeSelf());
    EXPECT_TRUE(Opener().Opened().empty());
    // Later moved the threshold from 5 to 10, so the count that prompted before no longer does.
    EXPECT_FALSE(PromptAfterGame(5));
    ASSERT_TRUE(PromptAfterGame(10));
    ASSERT_TRUE(Click("Canvas/RatePanel/Card/RateButton"));
    EXPECT_EQ(Opener().Opened(), (std::vector<std::string>{"https://rillrunner.net/store"}));
    EXPECT_FALSE(engine().Find("Canvas/RatePanel")->activeSelf());
    // Rating at game 10 adds fifty, making 60 the next prompt; 15 would have matched had the
    // choice counted as Later.
    EXPECT_FALSE(PromptAfterGame(15));
    EXPECT_TRUE(PromptAfterGame(60));
}

// A new best is celebrated first; the prompt comes once the celebration has gone, never over it.
TEST_F(RatenReviewTest, WaitsForTheNewBestCelebrationToEnd) {
    GameData& data = GameDataController::instance->gameData;
    // Equal current and high scores are the state a new best leaves behind.
    data.currentScore = data.highScore = 20;
    GameDataController::instance->SetNumberOfSessionsPlayed(5);
    LoadScene("GameOver");
    StepFrames(1);
    GameObject& celebration = *engine().Find("Main Camera/HighScoreCelebration");
    GameObject& prompt = *engine().Find("Canvas/RatePanel");
    ASSERT_TRUE(celebration.activeSelf());
    int frames = 0;
    // The cap of 600 frames keeps a celebration that never ends from hanging the test; the
    // assertion after the loop then fails.
    for (; frames < 600 && celebration.activeSelf(); ++frames) {
        EXPECT_FALSE(prompt.activeSelf()) << "frame " << frames;
        StepFrames(1);
    }
    EXPECT_GT(frames, 170) << "the celebration takes three seconds";
    ASSERT_FALSE(celebration.activeSelf());
    StepFrames(1);
    EXPECT_TRUE(prompt.activeSelf());
}

TEST_F(RatenReviewTest, StartsAtTheFirstThresholdAgainAtTheNextAppStart) {
    ASSERT_TRUE(PromptAfterGame(5));
    ASSERT_TRUE(Click("Canvas/RatePanel/Card/LaterButton"));
    Shutdown();
    Boot();
    LoadScene("Start");
    EXPECT_TRUE(PromptAfterGame(5));
}

}  // namespace
}  // namespace rr::test
