// The bubble shield in the run scene: put on by the player's body, burst by the first obstacle it
// meets with a second of protection, fitted to the character; and the rows that carry pickups.
#include <gtest/gtest.h>

#include "content/templates/ObstacleTemplates.h"
#include "game/world/BubbleShield.h"
#include "game/world/Spawner.h"
#include "tests/game/world/ObstacleRunFixture.h"

namespace rr::test {
namespace {

class BubbleShieldTest : public ObstacleRunFixture {
protected:
    // Lays a shield through the run's own spawner in the centre lane and lets the player pick it
    // up. The returned reference stays usable after the shield bursts, since it goes back to its
    // pool instead of being destroyed.
    BubbleShield& WearOne() {
        spawner = engine().Find("Spawner")->GetComponent<Spawner>();
        GameObject* placed = spawner->SpawnBubbleShield(Spawner::Direction::Centre);
        EXPECT_NE(placed, nullptr);
        // Taken before the player reaches it, because wearing the shield changes its scale.
        placedScale = placed->transform().lossyScale().x;
        SwimPast(placed->transform().position().y, -0.2f);
        StepSeconds(0.4);  // it floats onto the player
        return *placed->GetComponent<BubbleShield>();
    }
    // Counts what has been laid since tracing began, so a test that checks one row has to compare
    // before and after.
    int Pickups(const char* kind) {
        int count = 0;
        for (const auto& e : TraceEvents("pickup")) {
            count += e.value("kind", "") == kind ? 1 : 0;
        }
        return count;
    }

    Spawner* spawner = nullptr;
    float placedScale = 1.0f;
};

TEST_F(BubbleShieldTest, AWornShieldBurstsOnTheFirstObstacleAndTheNextOneWithinASecondIsHarmless) {
    StartObstacleRun(true);
    SetCruiseSpeed(4.0f);
    BubbleShield& shield = WearOne();
    ASSERT_TRUE(movement->isShieldActive);
    EXPECT_EQ(shield.transform().parent(), &player->transform()) << "worn on the player";
    // The factor of 1.5 comes from the fit stored for the character; without one it is 2, as the
    // next test shows.
    EXPECT_NEAR(shield.transform().lossyScale().x, placedScale * 1.5f, 1e-3f) << "the character's fit";

    Obstacle& first = Place(BuildStoneTemplate, ObstacleType::Stone, Lane::Centre, 2.0f);
    // The second stone is 2.5 further on, which takes 2.5 / 4 = 0.625 s at the cruise speed of 4.
    Place(BuildStoneTemplate, ObstacleType::Stone, Lane::Centre, 4.5f);  // reached 0.6 s later
    SwimPast(first.transform().position().y);
    EXPECT_TRUE(player->activeSelf()) << "the shield took the hit";
    EXPECT_FALSE(movement->isShieldActive);
    EXPECT_FALSE(shield.gameObject().activeSelf()) << "back in its pool at once";
    EXPECT_EQ(TraceEvents("shield").back().value("burst", ""), "Obstacle");
    EXPECT_TRUE(movement->ignorePlayerCollisions);
    // Just past the second stone, 2.5 beyond the first, and reached after about 0.65 s, while the
    // protection still lasts.
    SwimPast(first.transform().position().y + 2.6f);
    EXPECT_TRUE(player->activeSelf()) << "the second stone falls within the protected second";
    EXPECT_TRUE(DeathsBy().empty());
}

TEST_F(BubbleShieldTest, WithoutAFitForTheCharacterTheWornShieldIsTwiceItsSizeAndCentred) {
    StartObstacleRun(true);
    SetCruiseSpeed(4.0f);
    spawner = engine().Find("Spawner")->GetComponent<Spawner>();
    GameObject* placed = spawner->SpawnBubbleShield(Spawner::Direction::Centre);
    auto* shield = placed->GetComponent<BubbleShield>();
    // Every fit is blanked, whichever one the character would use, and this has to happen before
    // the shield is picked up.
    for (auto& fit : shield->bubbleShieldTransformsInfo) {
        fit = {};
    }
    float scale = placed->transform().lossyScale().x;
    SwimPast(placed->transform().position().y, -0.2f);
    StepSeconds(0.4);
    EXPECT_NEAR(placed->transform().lossyScale().x, scale * 2.0f, 1e-3f);
    // The local position is measured from the player who wears it, so zero means centred on the
    // player.
    EXPECT_NEAR(placed->transform().localPosition.y, 0.0f, 1e-4f);
    EXPECT_NEAR(placed->transform().localPosition.x, 0.0f, 1e-4f);
}

TEST_F(BubbleShieldTest, RowsCarryAShieldEvery18thUnlessOneIsWornElseElixirEvery10th) {
    StartObstacleRun(true);
    spawner = engine().Find("Spawner")->GetComponent<Spawner>();
    struct Case {
        int row;
        bool worn;
        int shields, drops;
    };
    // 18 calls for a shield and 20 for elixir, while 90 is a multiple of both 18 and 10: the
    // shield wins, and elixir comes only if a shield is worn. Row 18 with a shield worn gives
    // nothing, as 18 is not a multiple of 10, and row 7 fits neither.
    for (const Case& c : {Case{18, true, 0, 0}, Case{18, false, 1, 0}, Case{20, false, 0, 1},
                          Case{90, false, 1, 0}, Case{90, true, 0, 1}, Case{7, false, 0, 0}}) {
        SCOPED_TRACE(c.row);
        int shieldsBefore = Pickups("BubbleShield");
        int dropsBefore = Pickups("Collectable");
        // Only the flag is set, with no shield on the player, because the choice of pickup depends
        // on the flag.
        movement->isShieldActive = c.worn;
        // The row number is set by hand and the pickups are asked for directly, so no test has to
        // swim through 90 rows.
        spawner->spawnCycle = c.row;
        spawner->SpawnConsumables(Spawner::Direction::Left);
        EXPECT_EQ(Pickups("BubbleShield") - shieldsBefore, c.shields);
        EXPECT_EQ(Pickups("Collectable") - dropsBefore, c.drops);
    }
}

}  // namespace
}  // namespace rr::test
