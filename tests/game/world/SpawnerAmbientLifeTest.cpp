// The spawner's ambient life in the run scene: passing shadows by their timing and placement rules,
// the lily bunch pacing of the lily trigger, and the fixed collectable-and-obstacle pattern.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/Collectable.h"
#include "game/world/LilyBunchSpawnTrigger.h"
#include "game/world/MultiObjectPool.h"
#include "game/world/PassingShadow.h"
#include "game/world/Spawner.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

using Direction = Spawner::Direction;

// The trigger with its contact handler in reach, fed by hand.
class CountingTrigger : public LilyBunchSpawnTrigger {
public:
    using LilyBunchSpawnTrigger::OnTriggerEnter;
};

// Shared setup for the ambient life tests. The pointers stay null until Begin has run, so it has
// to be the first call in each test.
class SpawnerAmbientLifeTest : public RunSceneFixture {
protected:
    // Steps one frame before the lookup, then stops the row routine, so that the "spawn" and
    // "ambient" traces hold only what the test provokes or what the ambient routines do.
    void Begin() {
        StartRun("Game", [this](GameDataController&) { StepFrames(1); });
        spawner = engine().Find("Spawner")->GetComponent<Spawner>();
        spawner->StopRoutine("StartSpawning");  // no rows: only the ambient life
        shadows = engine().Find("PassingShadowsObjectPool")->GetComponent<MultiObjectPool>();
    }

    // Lily bunches are traced in the same "ambient" channel, so the kinds are filtered by their
    // prefix. Events keep the order of the trace, which lets the timing test subtract neighbours.
    std::vector<nlohmann::json> Shadows() const {
        std::vector<nlohmann::json> found;
        for (const auto& event : TraceEvents("ambient")) {
            if (event["kind"].get<std::string>().starts_with("PassingShadow")) {
                found.push_back(event);
            }
        }
        return found;
    }

    Spawner* spawner = nullptr;
    MultiObjectPool* shadows = nullptr;
};

// Lets the shadow routine run on its own and judges it by the gaps between traced shadows. A gap
// is 2 s inside a batch, 2 to 4 s after a single shadow, or 4 to 6 s after a batch, whose closing
// 2 s are added to the pause.
TEST_F(SpawnerAmbientLifeTest, ShadowsComeAfterTwoToFourSecondsAndABatchOfTwoTwoSecondsApart) {
    Begin();
    StepSeconds(90.0);
    std::vector<nlohmann::json> placed = Shadows();
    ASSERT_GE(placed.size(), 20u);
    // Two and a half sixtieths of a second, about 0.042 s, since a routine can only act on a frame
    // and its times land slightly off the exact values.
    constexpr double slack = 2.5 / 60.0;
    bool sawBatch = false;
    bool sawSingle = false;
    for (std::size_t i = 1; i < placed.size(); ++i) {
        EXPECT_NE(placed[i]["lane"], "Centre");
        double gap = placed[i]["t"].get<double>() - placed[i - 1]["t"].get<double>();
        EXPECT_GE(gap, 2.0 - slack);
        EXPECT_LE(gap, 6.0 + slack) << "at most the 2 s after a batch and a 4 s pause";
        bool inBatch = std::abs(gap - 2.0) <= slack;
        // The newest gap has no successor to measure, so the check on what follows a batch needs
        // one more event.
        if (inBatch && i + 1 < placed.size()) {
            sawBatch = true;
            double after = placed[i + 1]["t"].get<double>() - placed[i]["t"].get<double>();
            EXPECT_GE(after, 4.0 - slack) << "a batch ends with 2 s more before the pause";
        }
        sawSingle = sawSingle || gap < 4.0 - slack;
    }
    EXPECT_TRUE(sawBatch);
    EXPECT_TRUE(sawSingle);
    // Every shadow that left the view went back: the pools stayed small.
    for (const char* id : {"PassingShadowA", "PassingShadowB", "PassingShadowC"}) {
        // With 20 or more shadows placed in 90 s, lists of at most 4 instances per kind are only
        // possible if instances are reused.
        EXPECT_LE(shadows->objectsDictionary.at(id).size(), 4u) << id;
    }
}

// Places shadows by direct calls, alternating the banks, and finds each new one by comparing the
// pool's active flags before and after the call.
TEST_F(SpawnerAmbientLifeTest, EachShadowKindStandsBeyondItsBankTurnedByItsRule) {
    Begin();
    // Without this the routine could add shadows of its own to those that the loop places.
    spawner->StopRoutine("MonitorTimeForShadowSpawning");
    const glm::quat yFlip = spawner->yFlip;
    // The offsets are negative, so subtracting them moves a shadow outwards: kind A stands at xMax
    // + 1.4155 on the right and at the negative of that on the left.
    const std::map<std::string, float> offsets{
        {"PassingShadowA", -1.4155f}, {"PassingShadowB", -1.6495f}, {"PassingShadowC", -2.2975f}};
    std::map<std::string, int> seen;
    for (int i = 0; i < 30; ++i) {
        Direction lane = i % 2 == 0 ? Direction::Left : Direction::Right;
        std::map<GameObject*, bool> before;
        for (const auto& [id, list] : shadows->objectsDictionary) {
            for (GameObject* instance : list) {
                before[instance] = instance->activeSelf();
            }
        }
        spawner->SpawnPassingShadow(lane);
        for (const auto& [id, list] : shadows->objectsDictionary) {
            for (GameObject* instance : list) {
                // An instance that the pool created during the call has no entry in `before`; the
                // lookup then adds one as false, so it counts as newly placed.
                if (!instance->activeSelf() || before[instance]) {
                    continue;
                }
                SCOPED_TRACE(id + " in " + std::string(Spawner::DirectionName(lane)));
                ++seen[id];
                float x = instance->transform().position().x;
                float bankX = spawner->xMax - offsets.at(id);
                EXPECT_NEAR(x, lane == Direction::Left ? -bankX : bankX, 1e-4f);
                // A and B are flipped on the right bank and C on the left. For C on the left both
                // comparisons are false, hence equal, and `mirrored` is true.
                bool mirrored = (id != "PassingShadowC") == (lane == Direction::Right);
                glm::quat rotation = instance->transform().rotation();
                // A quaternion and its negative are the same rotation, so the sign is dropped. 1
                // means turned exactly as yFlip, 0 means half a turn away from it.
                EXPECT_NEAR(std::abs(glm::dot(rotation, yFlip)), mirrored ? 1.0f : 0.0f, 1e-4f);
                // Raised by hand in place of leaving the view, so the shadow is inactive again
                // before the next round takes its snapshot.
                instance->GetComponent<PassingShadow>()->OnNotVisible.Raise(
                    *instance->GetComponent<PassingShadow>());
                EXPECT_FALSE(instance->activeSelf()) << "taken back";
            }
        }
    }
    EXPECT_EQ(seen.size(), 3u) << "every kind is drawn";
}

// Calls the contact handler directly, without physics, and compares the number of traced bunches
// before and after each batch of contacts.
TEST_F(SpawnerAmbientLifeTest, TheLilyTriggerBringsABunchOnTheContactAfterItsLimit) {
    Begin();
    GameObject& trigger = engine().CreateObject("CountingTrigger");
    auto& counting = trigger.AddComponent<CountingTrigger>();
    counting.spawner = spawner;
    StepFrames(1);
    GameObject& rock = engine().CreateObject("Rock");
    // The tag is what makes a contact count; Drop is left without it.
    rock.tag = "Obstacle";
    auto& rockVolume = rock.AddComponent<BoxCollider>();
    GameObject& drop = engine().CreateObject("Drop");
    auto& dropVolume = drop.AddComponent<BoxCollider>();
    auto bunches = [this] {
        int count = 0;
        for (const auto& event : TraceEvents("ambient")) {
            count += event["kind"] == "LilyBunch" ? 1 : 0;
        }
        return count;
    };
    std::map<int, int> limits;
    for (int round = 0; round < 40; ++round) {
        // Read afresh in each round, because a new limit is drawn after a bunch. With a limit of
        // 3, contacts 1 to 3 bring nothing, the 4th brings the bunch and the count returns to 0.
        int limit = counting.spawnLimit;
        ++limits[limit];
        EXPECT_GE(limit, 3);
        EXPECT_LT(limit, 6);
        int before = bunches();
        // Were this contact counted, the bunch would come one rock early and the check after the
        // loop would fail.
        counting.OnTriggerEnter(dropVolume);  // not an obstacle: not counted
        for (int contact = 1; contact <= limit; ++contact) {
            counting.OnTriggerEnter(rockVolume);
        }
        EXPECT_EQ(bunches(), before) << "the first " << limit << " contacts are only counted";
        counting.OnTriggerEnter(rockVolume);
        EXPECT_EQ(bunches(), before + 1) << "the next brings the bunch";
        EXPECT_EQ(counting.currentSpawnLimit, 0);
    }
    EXPECT_EQ(limits.size(), 3u) << "3, 4 and 5 all come up";
}

// The collectable comes back through the reference argument, while the obstacle is only seen in
// the trace. Exactly one "spawn" event can be expected because Begin stopped the row routine.
TEST_F(SpawnerAmbientLifeTest, TheFixedPatternIsAnObstacleOnTheLeftAndElixirInTheCentre) {
    Begin();
    GameObject* collectable = nullptr;
    spawner->SpawnCollectableAndObstacle(collectable);
    ASSERT_NE(collectable, nullptr);
    EXPECT_NE(collectable->GetComponent<Collectable>(), nullptr);
    EXPECT_NEAR(collectable->transform().position().x, 0.0f, 1e-4f);
    auto spawned = TraceEvents("spawn");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]["lane"], "Left");
}

}  // namespace
}  // namespace rr::test
