// Lily bunches in the run scene: the player scatters their leaves, the leaves come to rest, a reused
// bunch is whole again, and a bunch far enough below the view leaves play.
#include <vector>

#include <gtest/gtest.h>

#include "game/screen/ScreenUtility.h"
#include "game/world/LilyBunch.h"
#include "game/world/ObjectPool.h"
#include "game/world/Spawner.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/world/ObstacleRunFixture.h"

namespace rr::test {
namespace {

// The bunches come from the spawner and its pool, as in a normal run, and are then moved to where
// a test needs them.
class LilyBunchTest : public ObstacleRunFixture {
protected:
    void Begin() {
        StartObstacleRun(true);
        spawner = engine().Find("Spawner")->GetComponent<Spawner>();
    }

    // The bunch the spawner places next (the pool's oldest idle one), moved to `at`.
    GameObject& Bunch(glm::vec3 at) {
        // The front of the pool is noted before the spawn, because that is the object the spawner
        // takes next; the check that it became active confirms it.
        ObjectPool& pool = *spawner->lilyBunchObjectPool;
        EXPECT_FALSE(pool.m_Pool.empty());
        GameObject& bunch = *pool.m_Pool.front();
        spawner->SpawnLilyBunch();
        EXPECT_TRUE(bunch.activeSelf());
        bunch.transform().SetPosition(at);
        return bunch;
    }

    // Reuse is checked by index, so the leaves must come back in the same order on each call for
    // the same bunch.
    static std::vector<Rigidbody*> Leaves(GameObject& bunch) {
        std::vector<Rigidbody*> leaves;
        bunch.GetComponentsInChildren(leaves, true);
        return leaves;
    }

    Spawner* spawner = nullptr;
};

// Three moments are compared: the start, 1.5 seconds later when the leaves have been pushed, and 4
// seconds after that when drag should have stopped them. One more second shows that they stay
// where they came to rest.
TEST_F(LilyBunchTest, ThePlayerScattersTheLeavesAndTheyComeToRestAwayFromItsPath) {
    Begin();
    SetCruiseSpeed(3.2f);
    GameObject& bunch = Bunch({X(), body->position().y + 2.0f, 0.0f});
    std::vector<Rigidbody*> leaves = Leaves(bunch);
    ASSERT_EQ(leaves.size(), 6u);
    std::vector<glm::vec3> start;
    for (Rigidbody* leaf : leaves) {
        start.push_back(leaf->transform().position());
        EXPECT_EQ(leaf->velocity(), glm::vec3(0.0f));
    }
    // At a speed of 3.2 the player covers about 4.8 units in this time, well past the bunch placed
    // 2 units ahead.
    StepSeconds(1.5);  // the player has swum through
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        glm::vec3 moved = leaves[i]->transform().position() - start[i];
        EXPECT_GT(glm::length(moved), 0.2f) << "leaf " << i << " was pushed";
        EXPECT_GT(moved.y, 0.0f) << "away from the player coming from below";
    }
    StepSeconds(4.0);
    std::vector<glm::vec3> settled;
    for (Rigidbody* leaf : leaves) {
        EXPECT_LT(glm::length(leaf->velocity()), 0.05f) << "drag brings it to rest";
        settled.push_back(leaf->transform().position());
    }
    StepSeconds(1.0);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_LT(glm::length(leaves[i]->transform().position() - settled[i]), 0.05f);
        EXPECT_LT(glm::length(leaves[i]->transform().position() - start[i]), 3.0f) << "scattered, not gone";
    }
}

// One leaf is set 0.9 to the right of the player and one 1.5 to the left, both level with it, so
// the pushes must point in opposite directions along x.
TEST_F(LilyBunchTest, ANearLeafIsPushedAtOnceAndAFarOneHalfASecondLaterJustAsHard) {
    Begin();
    GameObject& bunch = Bunch({X(), body->position().y + 6.0f, 0.0f});
    std::vector<Rigidbody*> leaves = Leaves(bunch);
    Rigidbody* near = leaves[0];
    Rigidbody* far = leaves[1];
    for (std::size_t i = 2; i < leaves.size(); ++i) {
        leaves[i]->transform().SetPosition({0.0f, body->position().y + 6.0f, 0.0f});  // out of reach
    }
    float y = body->position().y;
    near->transform().SetPosition({X() + 0.9f, y, 0.0f});
    far->transform().SetPosition({X() - 1.5f, y, 0.0f});
    // Two steps are enough for the near leaf to be moving, while the far one must still have a
    // speed of exactly 0; the wait below is counted from here.
    StepPhysics(2);
    float nearSpeed = glm::length(near->velocity());
    EXPECT_GT(nearSpeed, 0.5f);
    EXPECT_GT(near->velocity().x, 0.0f) << "pushed away from the player";
    EXPECT_EQ(far->velocity(), glm::vec3(0.0f)) << "the far leaf waits";
    int waited = 0;
    while (glm::length(far->velocity()) == 0.0f && waited < 100) {
        StepPhysics(1);
        ++waited;
    }
    // At 0.02 seconds a step, 25 steps make the half second, and the tolerance accepts 23 to 27.
    EXPECT_NEAR(waited * 0.02, 0.5, 0.05) << "half a second later";
    EXPECT_NEAR(glm::length(far->velocity()), nearSpeed, 0.15f) << "by the same force";
    EXPECT_LT(far->velocity().x, 0.0f);
}

// Local positions are compared, since the bunch is placed somewhere else when it is reused and
// world positions would differ even for a whole one.
TEST_F(LilyBunchTest, AReusedBunchIsWholeAgainAndAtRest) {
    Begin();
    GameObject& bunch = Bunch({X(), body->position().y + 2.0f, 0.0f});
    std::vector<glm::vec3> places;
    for (Rigidbody* leaf : Leaves(bunch)) {
        places.push_back(leaf->transform().localPosition);
    }
    StepSeconds(1.0);  // scattered and still drifting
    // Raising the event by hand makes the spawner take the bunch back while its leaves are still
    // moving, the state that reuse has to clear.
    bunch.GetComponent<LilyBunch>()->OnNotVisible.Raise(*bunch.GetComponent<LilyBunch>());
    ASSERT_FALSE(bunch.activeSelf()) << "the spawner took it back";
    bool reused = false;
    // Other idle bunches may be ahead of this one in the pool, so up to four spawns are made until
    // it comes out again.
    for (int i = 0; i < 4 && !reused; ++i) {
        spawner->SpawnLilyBunch();
        reused = bunch.activeSelf();
    }
    ASSERT_TRUE(reused);
    std::vector<Rigidbody*> leaves = Leaves(bunch);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_EQ(leaves[i]->transform().localPosition, places[i]) << "leaf " << i;
        EXPECT_EQ(leaves[i]->velocity(), glm::vec3(0.0f));
    }
}

// The limit itself counts as out. With the view's lower edge at 5, a bunch at 1.1 is 3.9 below it
// and stays, while one at 1.0 is exactly 4 below and leaves.
TEST_F(LilyBunchTest, ABunchLeavesPlayFourUnitsBelowTheViewsLowerEdge) {
    Begin();
    struct Case {
        float below;
        bool leaves;
    };
    for (Case c : {Case{3.9f, false}, Case{4.0f, true}, Case{6.0f, true}}) {
        SCOPED_TRACE(c.below);
        float lowerEdge = camera->transform().position().y - ScreenUtility::instance->currentHalfHeight;
        GameObject& bunch = Bunch({0.0f, lowerEdge - c.below, 0.0f});
        StepFrames(1);
        EXPECT_EQ(!bunch.activeSelf(), c.leaves);
        // A bunch that stayed in play is handed back here, so that each case starts without the
        // one before it.
        if (bunch.activeSelf()) {
            bunch.GetComponent<LilyBunch>()->OnNotVisible.Raise(*bunch.GetComponent<LilyBunch>());
        }
    }
}

}  // namespace
}  // namespace rr::test
