// The game-services screens as the game draws them: the achievements list page by page, locked and
// unlocked, in the current language; the leaderboard with the player's best highlighted; both closed
// by their back button and by the back key.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/ServiceObjects.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/AchievementsManager.h"
#include "game/services/GameServicesScreens.h"
#include "game/services/SocialPlatformsManager.h"
#include "platform/device/LocalDateTime.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Every test starts in a scene with the full service objects, opens a screen through
// SocialPlatformsManager as the game would, and reads the result from the UI objects by their
// paths. The platform behind the screens is scripted, so a test sets achievements and scores on it
// directly before opening the screen that shows them. Dates are checked without a screen, by
// calling the formatter itself.
class GameServicesScreensTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", [](Scene& scene) { BuildServiceObjects(scene); });
        Boot();
        LoadScene("Start");
        StepFrames(20);
    }

    ScriptedGameServices& Platform() {
        return dynamic_cast<ScriptedGameServices&>(engine().GameServicesPlatform());
    }
    // Does not check that the object or its Text exists, so call it only for paths that are known
    // to be there.
    std::string TextAt(const std::string& path) { return engine().Find(path)->GetComponent<Text>()->text; }
    // A missing object counts as hidden, just like an inactive one or one under an inactive
    // parent. A false result therefore does not prove that the path exists.
    bool Shown(const std::string& path) {
        GameObject* object = engine().Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
};

TEST_F(GameServicesScreensTest, TheListShowsEveryAchievementPageByPageLockedOrUnlockedInTheCurrentLanguage) {
    const std::string list = "GameServicesCanvas/AchievementsPanel/";
    // Set before the list is opened; the first achievement is left alone so that a locked and an
    // unlocked row stand side by side.
    Platform().SetCompleted(AchievementsManager::instance->achievementsContainer.GetAchievementId(
        AchievementType::TutorialCompleted));
    SocialPlatformsManager::instance->ShowAchievements();
    StepFrames(2);
    ASSERT_TRUE(Shown(list));
    EXPECT_EQ(TextAt(list + "Row0/Name"), "First Splash");
    EXPECT_EQ(TextAt(list + "Row0/Date"), "Locked");
    EXPECT_EQ(engine().Find(list + "Row0/Icon")->GetComponent<Image>()->sprite, "Padlock");
    EXPECT_EQ(TextAt(list + "Row1/Name"), "Quick Learner");
    EXPECT_EQ(TextAt(list + "Row1/Description"), "Finish the tutorial");
    EXPECT_EQ(TextAt(list + "Row1/Date"), "Unlocked");
    EXPECT_EQ(engine().Find(list + "Row1/Icon")->GetComponent<Image>()->sprite, "HighScoreStar");
    EXPECT_EQ(TextAt(list + "PageText"), "1 / 3");
    EXPECT_FALSE(Shown(list + "PreviousButton"));

    // Fifteen achievements at five rows a page make three pages, so two clicks reach the last one,
    // where Row4 is number 2 * 5 + 5 = 15.
    ASSERT_TRUE(Click(list + "NextButton"));
    ASSERT_TRUE(Click(list + "NextButton"));
    StepFrames(1);
    EXPECT_EQ(TextAt(list + "PageText"), "3 / 3");
    EXPECT_FALSE(Shown(list + "NextButton"));
    EXPECT_EQ(TextAt(list + "Row4/Name"), "Window Shopper") << "the fifteenth, last on the last page";

    // The list is neither closed nor turned back here: the same row on the same page has to change
    // its text.
    LocalizationManager::instance->ChangeLanguage(SystemLanguage::French);
    StepFrames(1);
    EXPECT_EQ(TextAt(list + "Row4/Name"), "Lèche-vitrine") << "an open list follows a language change";

    PressKey(Key::Back);
    StepFrames(1);
    EXPECT_FALSE(Shown(list));
}

TEST_F(GameServicesScreensTest, TheLeaderboardListsTheBestScoresWithThePlayersBestHighlighted) {
    const std::string board = "GameServicesCanvas/LeaderboardPanel/";
    const std::string id = SocialPlatformsManager::instance->gameServicesIds.leaderboard_highscore;
    SocialPlatformsManager::instance->ShowLeaderBoard();
    StepFrames(2);
    ASSERT_TRUE(Shown(board));
    EXPECT_TRUE(Shown(board + "EmptyText"));
    EXPECT_FALSE(Shown(board + "Row0"));
    ASSERT_TRUE(Click(board + "BackButton"));
    EXPECT_FALSE(Shown(board));

    // Reported out of order and while the board is closed: opening it again must sort them to 40,
    // 12, 7. Each score keeps a row of its own, though all come from the same player.
    for (int score : {12, 40, 7}) {
        Platform().ReportScore(score, id, {});
    }
    SocialPlatformsManager::instance->ShowLeaderBoard();
    StepFrames(2);
    EXPECT_FALSE(Shown(board + "EmptyText"));
    EXPECT_EQ(TextAt(board + "Row0/Score"), "40");
    EXPECT_EQ(TextAt(board + "Row2/Score"), "7");
    EXPECT_FALSE(Shown(board + "Row3"));
    // The colour of the row's own Image, which is what marks the highlight.
    auto band = [&](int row) {
        return engine().Find(board + "Row" + std::to_string(row))->GetComponent<Image>()->color;
    };
    EXPECT_NE(band(0), band(1)) << "the player's best stands out";
    EXPECT_EQ(band(1), band(2));
    EXPECT_EQ(TextAt(board + "PlayerRank"), "Your rank: 1");
}

TEST_F(GameServicesScreensTest, DatesUseTheChosenLanguagesMonthsAndOrderNotTheSystems) {
    // Noon UTC keeps the month and year the same in every time zone, even where the local day is
    // already the 16th.
    const std::int64_t midDecember = 1'797'336'000;  // 15 Dec 2026, 12:00 UTC
    // The day is taken in the machine's own zone, as the formatter shows local dates: 15 in most
    // zones, 16 from UTC+12 eastwards.
    std::string day = std::to_string(
        LocalDateTime::FromTimePoint(std::chrono::system_clock::time_point(std::chrono::seconds(midDecember)))
            .day);
    struct Case {
        SystemLanguage language;
        std::string date;
    };
    // With day 15 the expected texts are "15 Dec 2026", "15 дек. 2026", "15. Dez. 2026" and
    // "2026年12月15日", so month name, punctuation and order all vary while the moment stays the
    // same.
    for (const Case& c :
         {Case{SystemLanguage::English, day + " Dec 2026"}, Case{SystemLanguage::Russian, day + " дек. 2026"},
          Case{SystemLanguage::German, day + ". Dez. 2026"},
          Case{SystemLanguage::Japanese, "2026年12月" + day + "日"}}) {
        LocalizationManager::instance->ChangeLanguage(c.language);
        EXPECT_EQ(GameServicesScreens::FormatDate(engine(), midDecember), c.date);
    }
}

}  // namespace
}  // namespace rr::test
