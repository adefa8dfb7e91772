#include <string>

#include <gtest/gtest.h>

#include "game/world/Obstacle.h"
#include "game/world/SpawnTrigger.h"
#include "game/world/Spawner.h"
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

    SpawnTrigger* trigger = nullptr;
    Spawner* spawner = nullptr;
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

}  // namespace
}  // namespace rr::test
