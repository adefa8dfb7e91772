// The game-over screen as the game builds it: the scores it shows, when it celebrates, and its buttons.
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/GameOverScene.h"
#include "content/scenes/ServiceObjects.h"
#include "game/progress/GameDataController.h"
#include "game/run/GameOverController.h"
#include "game/run/SceneController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// The screen is fed through GameDataController::instance, which the tests use once the Start scene
// is loaded. A test writes its values there first and loads GameOver second, so the controller
// finds them when its scene starts.
class GameOverControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", [](Scene& scene) { BuildServiceObjects(scene); });
        AddScene("GameOver", BuildGameOverScene);
        // An empty scene is enough here: the menu test reads nothing of MainMenu but its name and
        // its load events.
        AddScene("MainMenu", [](Scene&) {});
    }
    // The order matters: Start must be loaded before gameData is touched, and the fields must be
    // set before GameOver loads. Each call boots the engine, so a loop over cases ends its round
    // with Shutdown.
    void Show(bool turbo, int score, int best, int turboBest) {
        Boot();
        LoadScene("Start");
        GameData& data = GameDataController::instance->gameData;
        data.isFastMode = turbo;
        data.currentScore = score;
        data.highScore = best;
        data.fastModeHighScore = turboBest;
        LoadScene("GameOver");
        StepFrames(1);
    }
    std::string Shown(const char* path) { return engine().Find(path)->GetComponent<Text>()->text; }
    bool Celebrates() { return engine().Find("Main Camera/HighScoreCelebration")->activeSelf(); }
};

TEST_F(GameOverControllerTest, ShowsTheModesBestAndCelebratesOnlyAReachedBestAboveZero) {
    struct Case {
        const char* what;
        bool turbo;
        int score, best, turboBest;
        const char* bestShown;
        bool celebrates;
    };
    // A score equal to the stored best of its mode counts as reached. In turbo, 7 meets the turbo
    // best 7 and celebrates although the normal best is 42, while 30 against 42 does not. 0 also
    // equals 0, so that row pins the extra condition that the best is above zero.
    const Case cases[] = {
        {"a new best", false, 42, 42, 7, "42", true},
        {"short of the best", false, 30, 42, 7, "42", false},
        {"turbo shows its own best", true, 7, 42, 7, "7", true},
        {"a best of 0 never counts", false, 0, 0, 0, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.turbo, c.score, c.best, c.turboBest);
        EXPECT_EQ(Shown("Canvas/ScorePanel/Card/ScoreText"), std::to_string(c.score));
        EXPECT_EQ(Shown("Canvas/ScorePanel/Card/BestText"), c.bestShown);
        EXPECT_EQ(Celebrates(), c.celebrates);
        Shutdown();
    }
}

TEST_F(GameOverControllerTest, TheCardShowsTheSelectedCharacterBesideTheScores) {
    struct Case {
        int selected;
        const char* sprite;
        bool warns;
    };
    // An index beyond the roster swam the first character, and the card says so in the log.
    for (const Case& c :
         {Case{0, "BallSwim0", false}, Case{5, "TurtleSwim0", false}, Case{12, "ZezirSwim0", false},
          Case{13, "BallSwim0", true}, Case{-1, "BallSwim0", true}}) {
        // 12 is the highest index with a sprite of its own. 13 and -1 sit just outside the range
        // on either side and must both fall back to the sprite of index 0.
        SCOPED_TRACE(c.selected);
        Boot();
        LoadScene("Start");
        GameDataController::instance->gameData.selectedCharacterIndex = c.selected;
        LoadScene("GameOver");
        StepFrames(1);
        GameObject* character = engine().Find("Canvas/ScorePanel/Card/Character");
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->GetComponent<Image>()->sprite, c.sprite);
        bool warned = false;
        for (const auto& line : TraceEvents("log")) {
            // The whole event is searched as text, so the check does not depend on which field
            // carries the message.
            warned |= line.dump().find("no character for index") != std::string::npos;
        }
        EXPECT_EQ(warned, c.warns);
        // On the card, clear of the score and the best.
        auto rectOf = [&](const char* path) {
            return engine().ui.ElementRect(*engine().Find(path), engine().screen)->first;
        };
        UiRect card = rectOf("Canvas/ScorePanel/Card");
        UiRect picture = rectOf("Canvas/ScorePanel/Card/Character");
        // With both opposite corners inside the card, the whole upright rectangle is inside it.
        EXPECT_TRUE(card.Contains(picture.min) && card.Contains(picture.max()));
        for (const char* text : {"Canvas/ScorePanel/Card/ScoreText", "Canvas/ScorePanel/Card/BestText"}) {
            EXPECT_LE(picture.max().x, rectOf(text).min.x) << text;
        }
        Shutdown();
    }
}

TEST_F(GameOverControllerTest, TheMenuButtonPressedTwiceStartsOneLoad) {
    Show(false, 3, 10, 0);
    ASSERT_TRUE(Click("Canvas/MenuButton"));
    // The first press must already have switched the button off, before a frame passes. The result
    // of the second Click is ignored because a refused press is fine; the number of loads is what
    // decides.
    EXPECT_FALSE(engine().Find("Canvas/MenuButton")->GetComponent<Button>()->interactable);
    Click("Canvas/MenuButton");
    StepSeconds(2.0);
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
    int loads = 0;
    for (const auto& e : TraceEvents("scene")) {
        loads += e["name"] == "MainMenu" ? 1 : 0;
    }
    EXPECT_EQ(loads, 1);
}

TEST_F(GameOverControllerTest, TheUnlockReminderComesOncePerRunOfTheGameWithMoreThan64Elixir) {
    struct Case {
        int elixir;
        bool allBought;
        bool shown;
    };
    // The stored state carries over from case to case: all bought comes last.
    for (const Case& c : {Case{64, false, false}, Case{65, false, true}, Case{65, true, false}}) {
        SCOPED_TRACE(c.elixir);
        Boot();
        LoadScene("Start");
        GameDataController::instance->SetElixir(c.elixir);
        if (c.allBought) {
            // One flag for each of the 13 characters, indices 0 to 12, so nothing is left to
            // unlock.
            GameDataController::instance->SetCharactersUnlockStatus(std::vector<bool>(13, true));
        }
        LoadScene("GameOver");
        // 1.9 s and then 0.2 s more put the two checks on either side of the two-second mark, at
        // 1.9 and 2.1.
        StepSeconds(1.9);
        auto shown = [&] { return engine().Find("Canvas/CharacterUnlockNotification")->activeSelf(); };
        EXPECT_FALSE(shown()) << "not before two seconds";
        StepSeconds(0.2);
        EXPECT_EQ(shown(), c.shown);
        if (c.shown) {
            ASSERT_TRUE(Click("Canvas/CharacterUnlockNotification/Card/CancelButton"));
            EXPECT_FALSE(shown());
            // GameOver is loaded again without Shutdown, so this is still the same run of the
            // game, and 2.5 s is long enough for a second reminder to have appeared.
            LoadScene("GameOver");
            StepSeconds(2.5);
            EXPECT_FALSE(shown()) << "once per run of the game";
        }
        Shutdown();
    }
}

}  // namespace
}  // namespace rr::test
