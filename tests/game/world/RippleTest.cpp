// The ring on the water at each new score pop-up, in the run scene as the game builds it.
#include <gtest/gtest.h>

#include "game/characters/AssetManager.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

class RippleTest : public RunSceneFixture {};

TEST_F(RippleTest, EachNewPopUpPlaysOneRingWhereThePlayerIsAndItGoesAwayByItself) {
    StartRun("Game", [this](GameDataController&) {
        // The game's own packages, as the splash loads them.
        AssetManager::instance->LoadAssets();
        for (int i = 0; i < 600 && AssetManager::instance->isLoading; ++i) {
            StepFrames(1);
        }
        ASSERT_TRUE(AssetManager::instance->rippleAnimationClip);
    });
    GameObject* ripple = engine().Find("Ripple");
    ASSERT_NE(ripple, nullptr);
    EXPECT_FALSE(ripple->activeSelf());

    for (int point = 1; point <= 2; ++point) {
        SCOPED_TRACE(point);
        StepSeconds(2.0);  // far enough up the stream for a pop-up of its own
        score->SetScore(point);
        ASSERT_TRUE(ripple->activeSelf());
        EXPECT_NEAR(ripple->transform().position().y, body->position().y, 1e-4f);
        StepSeconds(0.4);
        float halfway = ripple->transform().localScale.x;
        EXPECT_GT(halfway, 0.3f) << "the ring spreads";
        EXPECT_LT(halfway, 1.4f);
        StepSeconds(0.5);
        EXPECT_FALSE(ripple->activeSelf()) << "its clip's end switches it off";
    }
}

}  // namespace
}  // namespace rr::test
