/*
 * Checks what the run's spawner lays: which kinds are open at a score, which lanes a row blocks,
 * where and how each kind is placed, and how draws are spaced. The tests feed it scores, rows,
 * single obstacles or draws by hand, and only the spawn delay test lets seconds pass. Results are
 * read from the spawner's public fields, from the pooled instances and from the trace. Begin must
 * come first, and calling it again starts a fresh scene and renews the pointers. An obstacle
 * placed by hand is handed back through InvokeObstacleNotVisible before the same pool id is looked
 * up again.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/screen/ScreenUtility.h"
#include "game/world/MultiObjectPool.h"
#include "game/world/Obstacle.h"
#include "game/world/Spawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

using Direction = Spawner::Direction;
using Kinds = std::vector<std::string>;

// Works on its own copy, so the spawner's list keeps its order. Sorting makes the comparison
// ignore the order in which stages added their kinds, yet a kind that was added twice still shows
// up as a difference.
Kinds Sorted(Kinds kinds) {
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

// `spawner` and `pool` belong to the scene that Begin started last; references taken from an
// earlier scene must not be used after another Begin.
class SpawnerTest : public RunSceneFixture {
protected:
    // The run scene on a screen of that size; the first scene runs a frame so the screen is measured.
    void Begin(const std::string& scene = "Game", int width = 1080, int height = 1920) {
        StartRun(
            scene, [this](GameDataController&) { StepFrames(1); },
            [&](EngineConfig& config) {
                // The size goes into the configuration before the engine starts, so the frame
                // stepped in the first scene already measures the wanted screen.
                config.screen.width = width;
                config.screen.height = height;
            });
        spawner = engine().Find("Spawner")->GetComponent<Spawner>();
        pool = engine().Find("ObstacleObjectPool")->GetComponent<MultiObjectPool>();
    }

    // The one instance of that pool id that is out in the stream.
    GameObject& Placed(const std::string& poolId) {
        // The search covers active instances only, since the pool keeps returned ones in the same
        // list. TreeHalf is placed from the "Tree" id, so a full and a half tree may not be out
        // together when this is called.
        GameObject* placed = nullptr;
        for (GameObject* instance : pool->objectsDictionary.at(poolId)) {
            if (instance->activeSelf()) {
                EXPECT_EQ(placed, nullptr) << "one " << poolId << " at a time";
                placed = instance;
            }
        }
        EXPECT_NE(placed, nullptr) << poolId;
        return *placed;
    }

    // The lanes of each row laid so far, by row.
    std::map<int, std::set<std::string>> RowLanes() const {
        // A set per row keeps a lane once however many obstacles were traced in it, so its size is
        // the number of lanes named for that row.
        std::map<int, std::set<std::string>> rows;
        for (const auto& event : TraceEvents("spawn")) {
            rows[event["row"].get<int>()].insert(event["lane"].get<std::string>());
        }
        return rows;
    }

    // Sets all three flags, so exactly one is true and the lane of an earlier call cannot linger.
    void PutPlayerIn(Direction lane) {
        movement->left = lane == Direction::Left;
        movement->center = lane == Direction::Centre;
        movement->right = lane == Direction::Right;
    }

    Spawner* spawner = nullptr;
    MultiObjectPool* pool = nullptr;
};

// Feeds rising scores and compares the three lists of kinds after each change. LilyPad opens at 5,
// the trees by 11, Crocodile and Shore by 30, SlowTrap by 31 and Anglerfish by 32. A score change
// opens one stage at most: in the second run 12 is high enough for both lilies and trees, but
// brings only the lilies, and the trees follow at 13.
TEST_F(SpawnerTest, StagesOpenOneAtATimeOnceTheirScoreIsReached) {
    struct Step {
        int score;
        Kinds obstacles;
        Kinds single;
        Kinds centre;
    };
    // The three lists differ by rule: the single list never has the full Tree, and the centre list
    // also lacks the kinds that belong to a bank, namely SideStones, Shore and TreeHalf.
    const Kinds base{"SideStones", "Stone", "StoneBunch"};
    const Kinds baseCentre{"Stone", "StoneBunch"};
    const Kinds lily{"LilyPad", "SideStones", "Stone", "StoneBunch"};
    const Kinds lilyCentre{"LilyPad", "Stone", "StoneBunch"};
    const Kinds trees{"LilyPad", "SideStones", "Stone", "StoneBunch", "Tree", "TreeHalf"};
    const Kinds halfTrees{"LilyPad", "SideStones", "Stone", "StoneBunch", "TreeHalf"};
    const Kinds all{"Anglerfish", "Crocodile", "LilyPad",    "SideStones", "Shore",
                    "SlowTrap",   "Stone",     "StoneBunch", "Tree",       "TreeHalf"};
    const Kinds allSingle{"Anglerfish", "Crocodile", "LilyPad",    "SideStones", "Shore",
                          "SlowTrap",   "Stone",     "StoneBunch", "TreeHalf"};
    const Kinds allCentre{"Anglerfish", "Crocodile", "LilyPad", "SlowTrap", "Stone", "StoneBunch"};
    // Each run is one sequence of score changes; a jump past several thresholds takes one stage and
    // the following changes take the rest.
    const std::vector<std::vector<Step>> runs{
        {Step{4, base, base, baseCentre}, Step{5, lily, lily, lilyCentre}, Step{6, lily, lily, lilyCentre},
         Step{9, lily, lily, lilyCentre}, Step{11, trees, halfTrees, lilyCentre},
         Step{30,
              {"Crocodile", "LilyPad", "SideStones", "Shore", "Stone", "StoneBunch", "Tree", "TreeHalf"},
              {"Crocodile", "LilyPad", "SideStones", "Shore", "Stone", "StoneBunch", "TreeHalf"},
              {"Crocodile", "LilyPad", "Stone", "StoneBunch"}},
         Step{31,
              {"Crocodile", "LilyPad", "SideStones", "Shore", "SlowTrap", "Stone", "StoneBunch", "Tree",
               "TreeHalf"},
              {"Crocodile", "LilyPad", "SideStones", "Shore", "SlowTrap", "Stone", "StoneBunch", "TreeHalf"},
              {"Crocodile", "LilyPad", "SlowTrap", "Stone", "StoneBunch"}},
         Step{32, all, allSingle, allCentre}, Step{40, all, allSingle, allCentre}},
        {Step{12, lily, lily, lilyCentre}, Step{13, trees, halfTrees, lilyCentre}},
    };
    for (const std::vector<Step>& run : runs) {
        // A new scene for each run, because opened stages stay open and would leak into the next
        // sequence.
        Begin();
        for (const Step& s : run) {
            // Uses SetScore, since it is the change of score that makes the spawner look at its
            // stages; the row tests below write the field directly instead.
            score->SetScore(s.score);
            EXPECT_EQ(Sorted(spawner->obstacles), Sorted(s.obstacles)) << "at " << s.score;
            EXPECT_EQ(Sorted(spawner->singleObstacles), Sorted(s.single)) << "at " << s.score;
            EXPECT_EQ(Sorted(spawner->centreObstacles), Sorted(s.centre)) << "at " << s.score;
        }
    }
}

// Lays many rows for a player who stays put and collects which lanes were ever blocked. Up to
// score 6 a player on a bank finds the centre open, and one in the centre finds at least one bank
// open. From 7 on both limits are gone, but a row still blocks two lanes at most.
TEST_F(SpawnerTest, UpToTheSafeZoneScoreTheOpenLaneStaysNextToThePlayer) {
    struct Case {
        const char* what;
        int score;
        Direction player;
        bool centreEverBlocked;
        bool bothBanksEverBlocked;
    };
    for (const Case& c : {Case{"bank, safe zone", 6, Direction::Left, false, true},
                          Case{"centre, safe zone", 6, Direction::Centre, true, false},
                          Case{"centre, past it", 7, Direction::Centre, true, true}}) {
        Begin();
        score->score = c.score;
        PutPlayerIn(c.player);
        // No frame is stepped between the rows, so the player's lane and the score stay as set for
        // all 60.
        for (int i = 0; i < 60; ++i) {
            spawner->Spawn();
        }
        bool centreBlocked = false;
        bool bothBanks = false;
        for (const auto& [row, lanes] : RowLanes()) {
            // Gathered over all rows because the table states both directions: false means it
            // never happened in 60 rows, true means it must have happened at least once.
            centreBlocked = centreBlocked || lanes.contains("Centre");
            bothBanks = bothBanks || (lanes.contains("Left") && lanes.contains("Right"));
            EXPECT_LE(lanes.size(), 2u) << c.what << " row " << row;
        }
        EXPECT_EQ(centreBlocked, c.centreEverBlocked) << c.what;
        EXPECT_EQ(bothBanks, c.bothBanksEverBlocked) << c.what;
    }
}

// A full tree reaches from its bank over the centre, so `usedDirections` must list the bank first,
// then the centre, then the bank that is left open.
TEST_F(SpawnerTest, AFullTreeRowTakesItsBankAndTheCentreAndLeavesTheOtherBankOpen) {
    Begin();
    score->score = 10;
    // Leaves Tree as the only kind in this list. Rows can still end with another kind, and the
    // loop passes over those.
    spawner->obstacles = {"Tree"};
    int treeRows = 0;
    for (int i = 0; i < 30; ++i) {
        spawner->Spawn();
        auto events = TraceEvents("spawn");
        // The newest event is read straight after each Spawn because `usedDirections` describes
        // the latest row only.
        const auto& last = events.back();
        if (last["kind"] != "Tree") {
            continue;
        }
        ++treeRows;
        Direction bank = last["lane"] == "Left" ? Direction::Left : Direction::Right;
        Direction other = bank == Direction::Left ? Direction::Right : Direction::Left;
        EXPECT_EQ(spawner->usedDirections, (std::vector<Direction>{bank, Direction::Centre, other}));
    }
    // Without this the test would pass even if no tree had come up and every row had been skipped.
    EXPECT_GT(treeRows, 0);
}

// Places one kind at a time from a table and checks position, scale, turn, score, row number and
// trace, on two screen shapes. The expected x is worked out here from the screen's own
// measurements.
TEST_F(SpawnerTest, EachKindStandsAtItsLaneTurnedAndScoredByItsRule) {
    // None is no rotation at all, Mirror is the spawner's yFlip, and Free is any angle about the
    // view axis, for kinds whose angle is not fixed.
    enum class Turn { None, Mirror, Free };
    struct Case {
        int width;
        int height;
        const char* kind;
        const char* poolId;
        Direction lane;
        float offset;  // unscaled
        bool scaled;   // the offset follows the screen
        Turn turn;
        int points;
    };
    // Rows are grouped by screen height, since the loop starts a new scene only when the height
    // changes. Mixing the heights would still work but would restart the scene each time.
    const Case cases[] = {
        {1080, 1920, "Stone", "Stone", Direction::Left, 0.8f, true, Turn::Free, 1},
        {1080, 1920, "StoneBunch", "StoneBunch", Direction::Centre, 0.0f, true, Turn::Free, 1},
        {1080, 1920, "SideStones", "SideStones", Direction::Right, 0.3425f, true, Turn::Mirror, 1},
        {1080, 1920, "SideStones", "SideStones", Direction::Left, 0.3425f, true, Turn::None, 1},
        {1080, 1920, "LilyPad", "LilyPad", Direction::Right, 0.8f, true, Turn::Free, 1},
        {1080, 1920, "Tree", "Tree", Direction::Left, 1.982f, true, Turn::Mirror, 2},
        {1080, 1920, "TreeHalf", "Tree", Direction::Right, 0.34f, true, Turn::None, 1},
        {1080, 1920, "Shore", "Shore", Direction::Right, 0.45f, true, Turn::Mirror, 1},
        {1080, 1920, "Crocodile", "Crocodile", Direction::Left, 0.8f, true, Turn::None, 1},
        {1080, 1920, "Anglerfish", "Anglerfish", Direction::Right, 0.8f, true, Turn::None, 1},
        {1080, 1920, "SlowTrap", "SlowTrap", Direction::Left, 0.8f, false, Turn::None, 1},
        {1080, 2340, "Stone", "Stone", Direction::Left, 0.8f, true, Turn::Free, 1},
        {1080, 2340, "StoneBunch", "StoneBunch", Direction::Right, 0.8f, true, Turn::Free, 1},
        {1080, 2340, "SideStones", "SideStones", Direction::Left, 0.3425f, true, Turn::None, 1},
        {1080, 2340, "LilyPad", "LilyPad", Direction::Left, 0.8f, true, Turn::Free, 1},
        {1080, 2340, "Tree", "Tree", Direction::Right, 1.982f, true, Turn::None, 2},
        {1080, 2340, "TreeHalf", "Tree", Direction::Left, 0.34f, true, Turn::Mirror, 1},
        {1080, 2340, "Shore", "Shore", Direction::Left, 0.45f, true, Turn::None, 1},
        {1080, 2340, "Crocodile", "Crocodile", Direction::Right, 0.8f, true, Turn::None, 1},
        {1080, 2340, "Anglerfish", "Anglerfish", Direction::Left, 0.8f, true, Turn::None, 1},
        {1080, 2340, "SlowTrap", "SlowTrap", Direction::Left, 0.8f, false, Turn::None, 1},
    };
    // No case has height 0, so the first one always starts a scene.
    int screenHeight = 0;
    for (const Case& c : cases) {
        if (c.height != screenHeight) {
            Begin("Game", c.width, c.height);
            screenHeight = c.height;
        }
        const ScreenUtility& screen = *ScreenUtility::instance;
        bool reference = screen.IsReferenceAspectRatio();
        // Half the width of the view. At 1080x1920 the ratio is 0.5625 and xMax is 2.8125, so a
        // stone with offset 0.8 stands at -2.0125 on the left.
        float xMax = 5.0f * screen.currentAspectRatio;
        // The offset is scaled only off the reference ratio, and not for SlowTrap, which keeps its
        // 0.8 on both screens.
        float offset = c.scaled && !reference ? c.offset * screen.scaleFactor : c.offset;
        // Offsets are measured inwards from the edge, so left and right are mirror images and the
        // centre lane ignores the offset.
        float x = c.lane == Direction::Left    ? offset - xMax
                  : c.lane == Direction::Right ? xMax - offset
                                               : 0.0f;
        std::string what = std::string(c.kind) + " " + std::string(Spawner::DirectionName(c.lane)) + " " +
                           std::to_string(c.width) + "x" + std::to_string(c.height);

        // A list with a single kind leaves the draw no choice, which makes the placement
        // predictable.
        spawner->SpawnObstacle(c.lane, {c.kind});
        GameObject& instance = Placed(c.poolId);
        glm::vec3 at = instance.transform().position();
        EXPECT_NEAR(at.x, x, 1e-5f) << what;
        EXPECT_FLOAT_EQ(at.y, engine().Find("Main Camera/ObstacleSpawnPoint")->transform().position().y)
            << what;
        EXPECT_FLOAT_EQ(at.z, 0.0f) << what;
        // The object's size follows the screen for every kind in the table, including SlowTrap,
        // whose offset does not.
        float scale = reference ? 1.0f : screen.scaleFactor;
        EXPECT_FLOAT_EQ(instance.transform().localScale.x, scale) << what;
        EXPECT_FLOAT_EQ(instance.transform().localScale.y, scale) << what;

        std::vector<SpriteRenderer*> parts;
        instance.GetComponentsInChildren(parts);
        ASSERT_FALSE(parts.empty()) << what;
        // Turns are read from the sprites in world space, so it makes no difference whether the
        // root or a part was rotated.
        for (SpriteRenderer* part : parts) {
            glm::quat turn = part->transform().rotation();
            glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
            if (c.turn == Turn::Mirror) {
                // The absolute value is taken because a quaternion and its negative describe the
                // same rotation.
                EXPECT_NEAR(glm::abs(glm::dot(turn, spawner->yFlip)), 1.0f, 1e-5f) << what;
            } else if (c.turn == Turn::None) {
                EXPECT_NEAR(glm::abs(turn.w), 1.0f, 1e-5f) << what;
            } else {
                // A turn about z leaves the z axis where it is, whatever the angle; any tilt or
                // flip would bring this below 1.
                EXPECT_NEAR(forward.z, 1.0f, 1e-5f) << what << ": turned about the view axis only";
            }
        }

        auto& obstacle = *instance.GetComponent<Obstacle>();
        EXPECT_EQ(obstacle.obstacleType, c.kind) << what;
        EXPECT_EQ(obstacle.scoreValue, c.points) << what;
        // SpawnObstacle does not advance the cycle, so the tag equals the number of the row now
        // being laid.
        EXPECT_EQ(obstacle.spawnTag, spawner->spawnCycle) << what;
        auto events = TraceEvents("spawn");
        EXPECT_EQ(events.back()["kind"], c.kind) << what;
        EXPECT_EQ(events.back()["lane"], Spawner::DirectionName(c.lane)) << what;
        // Stands in for leaving the view. The next case may use the same pool id, and Placed
        // accepts only one active instance of it.
        obstacle.InvokeObstacleNotVisible();
        EXPECT_FALSE(instance.activeSelf()) << what << ": back in the pool";
    }
}

// Compares pickups with a stone in the same lane instead of with fixed numbers, so the test holds
// for both screen heights without repeating the placement formula.
TEST_F(SpawnerTest, PickupsFloatOnTheirLanesLineOnEveryScreenShape) {
    for (int height : {1920, 2340}) {
        Begin("Game", 1080, height);
        for (Direction lane : {Direction::Left, Direction::Centre, Direction::Right}) {
            std::string what =
                std::string(Spawner::DirectionName(lane)) + " at 1080x" + std::to_string(height);
            // A stone marks the lane's line: its offset has the pickups' default and is scaled as they are.
            spawner->SpawnObstacle(lane, {"Stone"});
            GameObject& stone = Placed("Stone");
            float laneX = stone.transform().position().x;
            GameObject* collectable = spawner->SpawnCollectable(lane);
            GameObject* shield = spawner->SpawnBubbleShield(lane);
            ASSERT_NE(collectable, nullptr) << what;
            ASSERT_NE(shield, nullptr) << what;
            EXPECT_NEAR(collectable->transform().position().x, laneX, 1e-5f) << what;
            EXPECT_NEAR(shield->transform().position().x, laneX, 1e-5f) << what;
            // Returned before the next lane places its own stone, otherwise Placed would find two.
            stone.GetComponent<Obstacle>()->InvokeObstacleNotVisible();
        }
    }
}

// Mirroring a half tree changes its collider and shadow as well as its turn. The instance is
// reused, so those changes must be undone before a tree on the other bank gets it.
TEST_F(SpawnerTest, AMirroredHalfTreeComesBackFromThePoolAsTheTemplateBuiltIt) {
    Begin();
    spawner->SpawnObstacle(Direction::Left, {"TreeHalf"});
    GameObject& tree = Placed("Tree");
    // Both pointers are kept across the return to the pool, and the later checks read them again;
    // that is valid because the second tree proves to be the same instance.
    auto* box = tree.GetComponentInChildren<BoxCollider>();
    GameObject* shadow = tree.FindChild("Shadow");
    // The offset of 0.34 less the half width of 2.8125 gives -2.4725.
    EXPECT_NEAR(tree.transform().position().x, 0.34f - 5.0f * 0.5625f, 1e-5f);
    EXPECT_FLOAT_EQ(box->center.x, -spawner->treeColliderDefaultXOffset);
    // The shadow is not simply negated as the collider is: on the mirrored side it lies at three
    // times its default distance.
    EXPECT_FLOAT_EQ(shadow->transform().localPosition.x, -3.0f * spawner->treeShadowDefaultXPos);

    Obstacle& obstacle = *tree.GetComponent<Obstacle>();
    obstacle.InvokeObstacleNotVisible();
    // A handler left on the event would still be there when the instance is used again, and one
    // departure would then hand it back twice.
    EXPECT_EQ(obstacle.OnObstacleNotVisible.Count(), 0u) << "handed back once only";
    EXPECT_FALSE(tree.activeSelf());

    spawner->SpawnObstacle(Direction::Right, {"TreeHalf"});
    // If the pool supplied another instance, the checks below would be reading a tree that was not
    // placed this time.
    EXPECT_EQ(&Placed("Tree"), &tree) << "the same instance, reused";
    EXPECT_FLOAT_EQ(box->center.x, spawner->treeColliderDefaultXOffset);
    EXPECT_FLOAT_EQ(shadow->transform().localPosition.x, spawner->treeShadowDefaultXPos);
    std::vector<SpriteRenderer*> parts;
    tree.GetComponentsInChildren(parts);
    for (SpriteRenderer* part : parts) {
        EXPECT_NEAR(glm::abs(part->transform().rotation().w), 1.0f, 1e-5f) << part->gameObject().name;
    }
}

// Draws 300 kinds from a short list and counts the ordinary ones between two spaced ones.
// Crocodile and Anglerfish share one spacing, so either of them holds back the other as well.
TEST_F(SpawnerTest, PredatorsAndTrapsKeepTenCountedDrawsApartFromTheirStageOn) {
    struct Case {
        const char* what;
        // A pointer to member, so the same loop can switch on a different stage flag for each
        // case.
        bool Spawner::*stage;
        Kinds list;
        std::set<std::string> spaced;
    };
    for (const Case& c :
         {Case{"predators",
               &Spawner::includeCrocodile,
               {"Crocodile", "Anglerfish", "Stone"},
               {"Crocodile", "Anglerfish"}},
          Case{"traps", &Spawner::includeTrapObstacle, {"SlowTrap", "Stone"}, {"SlowTrap"}}}) {
        Begin();
        (spawner->*c.stage) = true;
        // Stays at -1 until the first spaced kind, so ordinary draws before it are not counted as
        // a gap.
        int sinceLast = -1;  // none drawn yet
        int firstAt = -1;
        for (int draw = 0; draw < 300; ++draw) {
            std::string kind = spawner->GetRandomObstacle(c.list);
            if (!c.spaced.contains(kind)) {
                sinceLast += sinceLast >= 0 ? 1 : 0;
                continue;
            }
            if (firstAt < 0) {
                firstAt = draw;
            } else {
                // After a spaced kind at draw 3, draws 4 to 13 must be ordinary, and 14 is the
                // earliest that may be spaced again.
                EXPECT_GE(sinceLast, 10) << c.what << " at draw " << draw;
            }
            sinceLast = 0;
        }
        // The spacing starts satisfied: the first may come at once.
        EXPECT_GE(firstAt, 0) << c.what;
        EXPECT_LT(firstAt, 10) << c.what;
    }
}

// Looks 0.1 s before and 0.1 s after the delay, so the first row is pinned to that moment without
// depending on the exact frame.
TEST_F(SpawnerTest, TheRunLaysItsFirstRowAfterTheSpawnDelayAndOtherScenesLayNone) {
    Begin("Game");
    StepSeconds(spawner->spawnDelay - 0.1);
    EXPECT_TRUE(TraceEvents("spawn").empty());
    StepSeconds(0.2);
    auto rows = RowLanes();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.begin()->first, 0);
    // The row just laid has number 0, while the cycle already holds the number of the next one.
    EXPECT_EQ(spawner->spawnCycle, 1);

    // The same spawner in another scene must stay idle well past the delay.
    Begin("Tutorial");
    StepSeconds(spawner->spawnDelay + 1.0);
    EXPECT_TRUE(TraceEvents("spawn").empty());
}

// A pickup belongs to the row laid with it, and the trace numbers both from 0.
TEST_F(SpawnerTest, APickupCarriesTheNumberOfTheRowItCameWith) {
    Begin("Game");
    for (int i = 0; i < 18; ++i) {
        spawner->Spawn();
    }
    // Starts below any row number, so a pickup traced before the first row would fail the
    // comparison.
    int lastRow = -1;
    std::vector<std::pair<std::string, int>> pickups;
    // Reads the whole trace instead of one channel, because the order of rows and pickups among
    // each other is what ties a pickup to the row before it.
    for (const auto& event : TraceEvents()) {
        if (event["ev"] == "spawn") {
            lastRow = event["row"].get<int>();
        } else if (event["ev"] == "pickup") {
            EXPECT_EQ(event["row"].get<int>(), lastRow) << event.dump();
            pickups.emplace_back(event["kind"].get<std::string>(), event["row"].get<int>());
        }
    }
    // The 10th row brings elixir and the 18th a shield.
    EXPECT_EQ(pickups, (std::vector<std::pair<std::string, int>>{{"Collectable", 9}, {"BubbleShield", 17}}));
}

}  // namespace
}  // namespace rr::test
