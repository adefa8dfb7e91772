// The start banner with the mode's best and the celebration of a new best, in the run scene as the
// game builds it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/localization/LocalizationManager.h"
#include "game/progress/HighScoreCelebration.h"
#include "platform/ui/Text.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

// Banner() and the tests use what Find returns without a null check, so they rely on StartRun
// having built the run scene first.
class HighScoreDisplaysTest : public RunSceneFixture {
protected:
    std::string Word(const char* key) { return LocalizationManager::instance->GetLocalizedText(key); }
    std::string Banner() {
        return engine().Find("ScoreCanvas/BannerAnchor/Content/HighScoreText")->GetComponent<Text>()->text;
    }
};

TEST_F(HighScoreDisplaysTest, TheBannerShowsTheModesBestOrTheFirstRunWordsAndGoesAway) {
    struct Case {
        bool turbo;
        int best, turboBest;
        std::string shows;
    };
    // The first case leaves a turbo best of 9 beside a normal best of 0: the banner must show the
    // first-run words, not the other mode's 9. The third swaps this round, so 9 must win over 42.
    // An empty `shows` stands for the first-run words.
    for (const Case& c : {Case{false, 0, 9, ""}, Case{false, 42, 9, "42"}, Case{true, 42, 9, "9"}}) {
        StartRun("Game", [&](GameDataController& store) {
            store.SetHighScore(c.best);
            store.SetFastModeHighScore(c.turboBest);
            store.SetFastModeStatus(c.turbo);
        });
        StepSeconds(0.4);
        GameObject* banner = engine().Find("HighScoreCanvas");
        ASSERT_TRUE(banner->activeSelf());
        EXPECT_EQ(Banner(), c.shows.empty() ? Word("allbest") : Word("hscore") + "\n" + c.shows);
        StepSeconds(3.0);
        EXPECT_FALSE(banner->activeSelf()) << "gone once its animation has played";
        Shutdown();
    }
}

TEST_F(HighScoreDisplaysTest, TheCelebrationShowsItsEightPiecesInOrderAndEndsWithItsSound) {
    StartRun();
    GameObject* celebration = engine().Find("Main Camera/HighScoreCelebration");
    auto* burst = celebration->GetComponent<HighScoreCelebration>();
    // Collects indexes in ascending order, not in order of appearance: piece 5 comes on before
    // piece 3, yet the later list reads {0, 3, 5}.
    auto shown = [&] {
        std::vector<int> on;
        for (int i = 0; i < 8; ++i) {
            if (burst->highScoreAnimationObjects[static_cast<std::size_t>(i)]->activeSelf()) {
                on.push_back(i);
            }
        }
        return on;
    };
    celebration->SetActive(true);
    StepFrames(1);  // it starts with the frame
    EXPECT_EQ(shown(), (std::vector<int>{0}));
    // The steps add up, so after the first frame the checks fall at about 0.15, 0.65, 3.15 and
    // 5.65 seconds. The pieces are gone by the third check, while the parent object stays active
    // until some time before the fourth.
    StepSeconds(0.15);
    EXPECT_EQ(shown(), (std::vector<int>{0, 5}));
    StepSeconds(0.5);
    EXPECT_EQ(shown(), (std::vector<int>{0, 3, 5}));
    StepSeconds(2.5);
    EXPECT_TRUE(shown().empty()) << "all eight go after three seconds";
    EXPECT_TRUE(celebration->activeSelf()) << "the fanfare is longer than the burst";
    StepSeconds(2.5);
    EXPECT_FALSE(celebration->activeSelf()) << "and the celebration goes with it";
}

}  // namespace
}  // namespace rr::test
