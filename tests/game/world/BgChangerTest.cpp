// The run's background changing its look at score milestones, in the run scene as the game builds it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/BgChanger.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

class BgChangerTest : public RunSceneFixture {
protected:
    void Begin() {
        StartRun();
        // Looked up on each call, because a test may shut the game down and begin again, which
        // leaves the old pointers useless.
        changer = engine().Find("BgChanger")->GetComponent<BgChanger>();
        a = engine().Find("Main Camera/BgStreamA");
        b = engine().Find("Main Camera/BgStreamB");
        ASSERT_NE(changer, nullptr);
        // The milestone test takes its sixth entry as the one beyond the last change, which holds
        // only while this limit is 5.
        ASSERT_EQ(changer->maxBgChanges, 5);
    }

    // Meaningful only outside a cross-fade. During one both layers are on and this returns the
    // first, even if it is the one going out.
    GameObject* Shown() const { return a->activeSelf() ? a : b; }

    // Scores the run, then lets the cross-fade run to its end.
    void ScoreAndFade(int value) {
        score->SetScore(value);
        // The extra 0.2 s carries the run past the last frame of the fade, when the old layer is
        // switched off.
        StepSeconds(changer->transitionTime + 0.2);
    }

    BgChanger* changer = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(BgChangerTest, EachMilestoneReachedOrPassedShowsTheNextLookUntilAllHaveBeenShown) {
    // How far past each milestone the score lands: exactly on it, or one past (a tree's two points
    // jumping over it).
    const std::vector<std::vector<int>> runs{{0, 0, 0, 0, 0, 0}, {1, 0, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 1}};
    // Each list has six entries: five changes and a sixth milestone that must change nothing.
    for (const std::vector<int>& past : runs) {
        Begin();
        EXPECT_EQ(changer->currentBGChangeScore, 7) << "the first change comes at 7";
        score->SetScore(6);
        EXPECT_EQ(changer->bgChanges, 0) << "below the milestone nothing changes";
        int previous = 0;
        for (std::size_t look = 0; look < past.size(); ++look) {
            SCOPED_TRACE("look " + std::to_string(look) + ", " + std::to_string(past[look]) + " past");
            int milestone = changer->currentBGChangeScore;
            if (look > 0) {
                // The gap counts from the milestone, not from the score that passed it. After the
                // first at 7 the next lies between 16 and 19, even if the score jumped to 8.
                EXPECT_GE(milestone, previous + 9) << "7 plus a gap of 2 to 5 after the last milestone";
                EXPECT_LE(milestone, previous + 12);
            }
            GameObject* before = Shown();
            ScoreAndFade(milestone + past[look]);
            // The sixth milestone is still set and within its range, yet reaching it leaves both
            // the count and the visible layer alone.
            if (look >= 5) {
                EXPECT_EQ(changer->bgChanges, 5) << "every look has been shown once; the last one stays";
                EXPECT_EQ(Shown(), before);
                break;
            }
            EXPECT_EQ(changer->bgChanges, static_cast<int>(look) + 1);
            GameObject* now = Shown();
            EXPECT_NE(now, before) << "the other layer has come in";
            EXPECT_FALSE(before->activeSelf()) << "the old layer is off once faded";
            // The looks come in the order of the list, so the first change shows entry 0.
            EXPECT_EQ(now->GetComponent<Animator>()->CurrentStateName(), changer->bgAnimationStates[look]);
            EXPECT_EQ(now->GetComponent<SpriteRenderer>()->sortingOrder, BgChanger::kFrontOrder);
            // The two layers take turns, so the one that has faded out must get its full colour
            // back before it is needed again.
            EXPECT_EQ(before->GetComponent<SpriteRenderer>()->color, glm::vec4(1.0f)) << "opaque again";
            previous = milestone;
        }
        // Ends this run so that the next list starts from the first milestone with no looks shown.
        Shutdown();
    }
}

TEST_F(BgChangerTest, TheOldLayerFadesOutOverTheTransitionInFrontOfTheNewOne) {
    Begin();
    GameObject* old = Shown();
    score->SetScore(7);
    auto* oldSprite = old->GetComponent<SpriteRenderer>();
    // Picked before any frame has passed, since the new layer must be on as soon as the score is
    // set.
    GameObject* next = old == a ? b : a;
    EXPECT_TRUE(next->activeSelf());
    EXPECT_GT(oldSprite->sortingOrder, next->GetComponent<SpriteRenderer>()->sortingOrder)
        << "the fading layer stays in front so the new one shows through it";
    StepSeconds(changer->transitionTime / 2.0);
    // The fade is even over time, so halfway through the alpha is about one half, with some room
    // for the length of a frame.
    EXPECT_NEAR(oldSprite->color.a, 0.5f, 0.05f);
    EXPECT_TRUE(old->activeSelf());
    StepSeconds(changer->transitionTime / 2.0 + 0.1);
    EXPECT_FALSE(old->activeSelf());
    EXPECT_EQ(oldSprite->color.a, 1.0f);
}

}  // namespace
}  // namespace rr::test
