/*
 * Puts obstacles of each kind into a live run and checks whom they catch, when they are handed
 * back, and what the pool supplies for each id. The first two tests share one order: start a run,
 * set the speed, place the obstacle relative to the player's current height, then step physics and
 * read the outcome. Each pass of their loops starts a new run, so deaths and positions don't add
 * up. The pool test needs no run and loads a scene holding just the pool.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/ObstacleTemplates.h"
#include "game/world/MultiObjectPool.h"
#include "platform/physics/Collider.h"
#include "tests/game/world/ObstacleRunFixture.h"

namespace rr::test {
namespace {

// Pairs the kind's name, which decides how Place positions and mirrors the clone, with the
// function that builds it.
struct Kind {
    std::string_view name;
    void (*build)(GameObject&);
};

const Kind kStone{ObstacleType::Stone, BuildStoneTemplate};
const Kind kStoneBunch{ObstacleType::StoneBunch, BuildStoneBunchTemplate};
const Kind kSideStones{ObstacleType::SideStones, BuildSideStonesTemplate};
const Kind kLilyPad{ObstacleType::LilyPad, BuildLilyPadTemplate};
const Kind kTree{ObstacleType::Tree, BuildTreeTemplate};
// Same template as kTree, told apart by name alone. Place sets a tree 1.982 from the bank, where
// it reaches the centre lane, and a half tree 0.34 from it, where it covers the bank lane only.
const Kind kTreeHalf{ObstacleType::TreeHalf, BuildTreeTemplate};
const Kind kShore{ObstacleType::Shore, BuildShoreTemplate};
const Kind kCrocodile{ObstacleType::Crocodile, BuildCrocodileTemplate};
const Kind kAnglerfish{ObstacleType::Anglerfish, BuildAnglerfishTemplate};
const Kind kSlowTrap{ObstacleType::SlowTrap, BuildSlowTrapTemplate};

class ObstacleTest : public ObstacleRunFixture {};

// Shapes against drawings: a player in a lane the drawing covers is caught, one in a lane it leaves
// open swims past untouched.
TEST_F(ObstacleTest, EachKindCatchesThePlayerInTheLanesItCoversAndNoOther) {
    struct Case {
        Kind kind;
        Lane placed;
        Lane player;
        bool caught;
    };
    const std::vector<Case> cases = {
        {kStone, Lane::Left, Lane::Left, true},          {kStone, Lane::Left, Lane::Centre, false},
        {kStone, Lane::Centre, Lane::Centre, true},      {kStone, Lane::Centre, Lane::Right, false},
        {kStoneBunch, Lane::Centre, Lane::Centre, true}, {kStoneBunch, Lane::Centre, Lane::Left, false},
        {kStoneBunch, Lane::Right, Lane::Right, true},   {kStoneBunch, Lane::Right, Lane::Centre, false},
        {kSideStones, Lane::Left, Lane::Left, true},     {kSideStones, Lane::Left, Lane::Centre, false},
        {kSideStones, Lane::Right, Lane::Right, true},   {kSideStones, Lane::Right, Lane::Centre, false},
        {kLilyPad, Lane::Centre, Lane::Centre, true},    {kLilyPad, Lane::Centre, Lane::Right, false},
        {kLilyPad, Lane::Left, Lane::Left, true},        {kLilyPad, Lane::Left, Lane::Centre, false},
        {kTree, Lane::Left, Lane::Left, true},           {kTree, Lane::Left, Lane::Centre, true},
        {kTree, Lane::Left, Lane::Right, false},         {kTree, Lane::Right, Lane::Right, true},
        {kTree, Lane::Right, Lane::Centre, true},        {kTree, Lane::Right, Lane::Left, false},
        {kTreeHalf, Lane::Left, Lane::Left, true},       {kTreeHalf, Lane::Left, Lane::Centre, false},
        {kTreeHalf, Lane::Right, Lane::Right, true},     {kTreeHalf, Lane::Right, Lane::Centre, false},
        {kShore, Lane::Left, Lane::Left, true},          {kShore, Lane::Left, Lane::Centre, false},
        {kShore, Lane::Right, Lane::Right, true},        {kShore, Lane::Right, Lane::Centre, false},
        {kCrocodile, Lane::Left, Lane::Left, true},      {kCrocodile, Lane::Left, Lane::Centre, false},
        {kCrocodile, Lane::Centre, Lane::Centre, true},  {kCrocodile, Lane::Centre, Lane::Left, false},
        {kCrocodile, Lane::Centre, Lane::Right, false},  {kCrocodile, Lane::Right, Lane::Right, true},
        {kCrocodile, Lane::Right, Lane::Centre, false},  {kAnglerfish, Lane::Centre, Lane::Centre, true},
        {kAnglerfish, Lane::Centre, Lane::Left, false},  {kAnglerfish, Lane::Right, Lane::Right, true},
        {kAnglerfish, Lane::Right, Lane::Centre, false},
    };
    for (const Case& c : cases) {
        std::string what =
            std::string(c.kind.name) + " in " + LaneName(c.placed) + ", player in " + LaneName(c.player);
        StartObstacleRun();
        // The lane change comes before placing because the player moves upstream during it, and
        // Place measures from where the player is at that moment.
        MoveTo(c.player);
        SetCruiseSpeed(5.0f);
        Obstacle& obstacle = Place(c.kind.build, c.kind.name, c.placed, 2.6f);
        // At speed 5 and 0.02 s a step the player gains 0.1 units per step, so covering 2.6 + 2.3
        // = 4.9 units takes about 49 steps, well inside the limit of 400. A catch ends the swim
        // early.
        SwimPast(obstacle.transform().position().y, 2.3f);
        StepPhysics(8);  // a crocodile bites 0.1 s after the catch
        EXPECT_EQ(Caught(), c.caught) << what;
        // An anglerfish counts as a catch because it holds the player and input is ignored, but no
        // death has been recorded by this point. The other kinds must have recorded exactly one.
        EXPECT_EQ(controller->deathCount, c.caught && c.kind.name != ObstacleType::Anglerfish ? 1 : 0)
            << what;
    }
}

TEST_F(ObstacleTest, EveryKindIsHandedBackOnceTheBottomSpikeHasPassedOverIt) {
    for (const Kind& kind : {kStone, kStoneBunch, kSideStones, kLilyPad, kTree, kTreeHalf, kShore, kCrocodile,
                             kAnglerfish, kSlowTrap}) {
        StartObstacleRun();
        // Called for its side effect: it adds a spike under the camera if the scene has none, and
        // without one nothing would hand the obstacle back.
        TheBottomSpike();
        SetCruiseSpeed(5.0f);
        // Placed 3.5 units below the player, who is swimming away from it, so even the wide tree
        // cannot end the run before the spike arrives.
        Obstacle& obstacle = Place(kind.build, kind.name, Lane::Left, -3.5f);
        std::vector<Obstacle*> handedBack;
        float topWhenHandedBack = 0.0f;
        float viewBottomWhenHandedBack = 0.0f;
        // The heights are taken inside the callback because the camera moves on afterwards; at the
        // end of the run the comparison would prove nothing about the moment of handing back.
        obstacle.OnObstacleNotVisible.Add([&](Obstacle& gone) {
            handedBack.push_back(&gone);
            std::vector<Collider*> volumes;
            gone.gameObject().GetComponentsInChildren(volumes);
            for (Collider* volume : volumes) {
                topWhenHandedBack = std::max(topWhenHandedBack, volume->bounds().max.y);
            }
            viewBottomWhenHandedBack = camera->transform().position().y - camera->orthographicSize;
        });
        // The maximum has to start far below any real height. Starting from 0 would hide collider
        // tops at negative heights.
        topWhenHandedBack = -1e9f;
        // 120 steps are 2.4 s, in which the player climbs about 12 units.
        StepPhysics(120);
        ASSERT_TRUE(player->activeSelf()) << kind.name;
        // Exactly one call: a second would hand the same obstacle back twice.
        ASSERT_EQ(handedBack.size(), 1u) << kind.name;
        EXPECT_EQ(handedBack[0], &obstacle) << kind.name;
        EXPECT_LT(topWhenHandedBack, viewBottomWhenHandedBack)
            << kind.name << ": handed back only once wholly below the view";
    }
}

TEST_F(ObstacleTest, TheObstaclePoolServesEveryPoolIdOfTheStream) {
    AddScene("Pools", [](Scene& scene) {
        scene.CreateObject("ObstaclePool").AddComponent<MultiObjectPool>().pooledObjects =
            ObstaclePooledObjects();
    });
    Boot();
    LoadScene("Pools");
    auto* pool = engine().Find("ObstaclePool")->GetComponent<MultiObjectPool>();
    struct Case {
        const char* id;
        std::string_view kind;
        int scoreValue;
    };
    for (const Case& c :
         {Case{"Stone", ObstacleType::Stone, 1}, Case{"StoneBunch", ObstacleType::StoneBunch, 1},
          Case{"SideStones", ObstacleType::SideStones, 1}, Case{"Tree", ObstacleType::Tree, 2},
          Case{"LilyPad", ObstacleType::LilyPad, 1}, Case{"Shore", ObstacleType::Shore, 1},
          Case{"Crocodile", ObstacleType::Crocodile, 1}, Case{"Anglerfish", ObstacleType::Anglerfish, 1},
          Case{"SlowTrap", ObstacleType::SlowTrap, 1}}) {
        // At least two are ready per id, so the request below is met without growing the list.
        ASSERT_GE(pool->objectsDictionary.at(c.id).size(), 2u) << c.id;
        GameObject* instance = pool->GetObjectFromPool(c.id);
        ASSERT_NE(instance, nullptr) << c.id;
        auto* obstacle = instance->GetComponent<Obstacle>();
        ASSERT_NE(obstacle, nullptr) << c.id << ": the spawner finds the obstacle on the instance itself";
        // Place overwrites the type and score by hand in the other tests, so here the values come
        // from the pool's own setup.
        EXPECT_EQ(obstacle->obstacleType, c.kind);
        EXPECT_EQ(obstacle->scoreValue, c.scoreValue) << c.id;
        EXPECT_TRUE(obstacle->deathParticles) << c.id;
    }
    EXPECT_EQ(pool->objectsDictionary.size(), 9u) << "\"TreeHalf\" is served by \"Tree\"";
}

}  // namespace
}  // namespace rr::test
