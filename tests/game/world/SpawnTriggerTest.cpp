#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/MultiObjectPool.h"
#include "game/world/Obstacle.h"
#include "game/world/SpawnTrigger.h"
#include "game/world/Spawner.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

class SpawnTriggerTest : public RunSceneFixture {
protected:
    // Something that drifts into the row trigger: an obstacle of row `tag` (-1: no obstacle at all),
    // with its volume on itself or on a child part.
    void Enter(const std::string& name, int tag, bool volumeOnPart = false) {
        GameObject& object = engine().CreateObject(name);
        GameObject& volume = volumeOnPart ? object.CreateChild("Part") : object;
        volume.AddComponent<SphereCollider>().isTrigger = true;
        if (tag >= 0) {
            object.AddComponent<Obstacle>().spawnTag = tag;
        }
        object.transform().SetPosition(trigger->transform().position());
        StepPhysics(1);
    }

    // The obstacles of row `tag` out in the stream.
    std::vector<Obstacle*> RowObstacles(int tag) const {
        std::vector<Obstacle*> found;
        for (const auto& [id, instances] : pool->objectsDictionary) {
            for (GameObject* instance : instances) {
                auto* obstacle = instance->GetComponent<Obstacle>();
                if (instance->activeSelf() && obstacle != nullptr && obstacle->spawnTag == tag) {
                    found.push_back(obstacle);
                }
            }
        }
        return found;
    }

    struct Row {
        float height = 0.0f;      // where the spawner placed it
        float lowestEdge = 0.0f;  // the lowest edge of its colliders, which meets the trigger first
    };

    // Records each new row as it is laid, for `seconds` of play.
    // The chain is alive while the newest row has still to reach the trigger (or is just meeting it).
    void PlayRecordingRows(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrameTime) {
            StepFrames(1);
            RecordNewRows();
            ASSERT_GT(rows.back().lowestEdge, TriggerTop() - 0.1f)
                << "no row is on its way, row " << rows.size();
        }
    }
    void RecordNewRows() {
        while (static_cast<int>(rows.size()) < spawner->spawnCycle) {
            const int tag = static_cast<int>(rows.size());
            Row row{0.0f, std::numeric_limits<float>::infinity()};
            for (Obstacle* obstacle : RowObstacles(tag)) {
                row.height = obstacle->transform().position().y;
                std::vector<Collider*> parts;
                obstacle->gameObject().GetComponentsInChildren(parts);
                for (Collider* part : parts) {
                    row.lowestEdge = std::min(row.lowestEdge, part->bounds().min.y);
                }
            }
            rows.push_back(row);
        }
    }
    // Rows are spaced by how far the spawn point rides above the top of the trigger.
    float TriggerTop() const { return trigger->gameObject().GetComponent<Collider>()->bounds().max.y; }
    float Spacing() const { return spawner->obstacleSpawnPoint->transform().position().y - TriggerTop(); }

    SpawnTrigger* trigger = nullptr;
    Spawner* spawner = nullptr;
    MultiObjectPool* pool = nullptr;
    std::vector<Row> rows;
};

TEST_F(SpawnTriggerTest, TheFirstObstacleOfEachRowAsksForOneNewRow) {
    StartRun("Game", [this](GameDataController&) { StepFrames(1); });  // the screen is measured first
    trigger = engine().Find("Main Camera/SpawnTrigger")->GetComponent<SpawnTrigger>();
    spawner = engine().Find("Spawner")->GetComponent<Spawner>();
    ASSERT_EQ(spawner->spawnCycle, 0);
    struct Step {
        const char* what;
        int tag;
        bool volumeOnPart;
        int rowsAfter;
    };
    for (const Step& s :
         {Step{"a collectable", -1, false, 0}, Step{"row 5", 5, false, 1}, Step{"row 5 again", 5, false, 1},
          Step{"row 6, volume on a part", 6, true, 2}, Step{"row 6 again, volume on a part", 6, true, 2},
          Step{"an older row 2", 2, false, 3}}) {
        Enter(s.what, s.tag, s.volumeOnPart);
        EXPECT_EQ(spawner->spawnCycle, s.rowsAfter) << s.what;
    }
    EXPECT_EQ(trigger->currentSpawnTag, 2);
}

// A row that leaves play before it reaches the trigger (here handed back to its pool by force) asks
// for the next row as it leaves, placed where the trigger would have put it; the chain goes on.
TEST_F(SpawnTriggerTest, ARowThatLeavesBeforeReachingTheTriggerStillAsksForTheNextAtTheSameSpacing) {
    StartRun("Game", [this](GameDataController&) { StepFrames(1); });
    trigger = engine().Find("Main Camera/SpawnTrigger")->GetComponent<SpawnTrigger>();
    spawner = engine().Find("Spawner")->GetComponent<Spawner>();
    pool = engine().Find("ObstacleObjectPool")->GetComponent<MultiObjectPool>();
    movement->ignorePlayerCollisions = true;  // the player swims through everything
    StepSeconds(spawner->spawnDelay + 0.1);
    RecordNewRows();
    ASSERT_EQ(rows.size(), 1u);

    // Taken out of play before the view has carried the trigger up to them, one obstacle at a time:
    // only the last one of its row asks.
    for (int forced : {0, 4}) {
        PlayRecordingRows(0.3);
        while (static_cast<int>(rows.size()) <= forced) {
            PlayRecordingRows(kFrameTime);
        }
        ASSERT_EQ(static_cast<int>(rows.size()), forced + 1) << "row " << forced << " is the newest";
        std::vector<Obstacle*> leaving = RowObstacles(forced);
        ASSERT_FALSE(leaving.empty());
        ASSERT_GT(rows[forced].lowestEdge, TriggerTop());
        for (std::size_t i = 0; i < leaving.size(); ++i) {
            leaving[i]->InvokeObstacleNotVisible();
            EXPECT_EQ(spawner->spawnCycle, i + 1 < leaving.size() ? forced + 1 : forced + 2)
                << "row " << forced;
        }
        RecordNewRows();
        ASSERT_EQ(static_cast<int>(rows.size()), forced + 2);
        EXPECT_NEAR(rows[forced + 1].height, rows[forced].lowestEdge + Spacing(), 1e-3f) << "row " << forced;
        EXPECT_GT(rows[forced + 1].height, spawner->obstacleSpawnPoint->transform().position().y)
            << "out of sight above the spawn point";
    }

    const std::size_t before = rows.size();
    PlayRecordingRows(15.0);
    EXPECT_GT(rows.size(), before + 2);
    // Every row that met the trigger was followed one physics step's travel or less past the spacing.
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        const float gap = rows[k + 1].height - (rows[k].lowestEdge + Spacing());
        EXPECT_GE(gap, -1e-3f) << "after row " << k;
        EXPECT_LE(gap, 0.1f) << "after row " << k;
    }
}

}  // namespace
}  // namespace rr::test
