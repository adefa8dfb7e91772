/*
 * Checks that the spike at the bottom of the view kills on touching either of the player's
 * colliders, and that it keeps clear of a player who just swims. The first test holds the view
 * still and lifts the spike to a height worked out from the player's two volumes, so that a single
 * physics step makes exactly the contact wanted. It then follows that one death through sound,
 * vibration, counters and particles.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/BottomSpike.h"
#include "game/world/DeathParticles.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/world/ObstacleRunFixture.h"

namespace rr::test {
namespace {

class BottomSpikeTest : public ObstacleRunFixture {};

TEST_F(BottomSpikeTest, EitherColliderOfThePlayerDiesOnItEvenWhenInvulnerable) {
    struct Case {
        const char* what;
        // True lifts the spike into both colliders in the same step, where the death must still be
        // counted once.
        bool reachesTheSolidCollider;
        bool invulnerable;
    };
    for (const Case& c : {Case{"the trigger collider alone", false, false},
                          Case{"the trigger collider alone, invulnerable", false, true},
                          Case{"both colliders in one step", true, false}}) {
        StartObstacleRun();
        SetCruiseSpeed(0.0f);
        StepPhysics(2);  // the view has caught up and holds still, so the spike stays where it is put
        movement->ignorePlayerCollisions = c.invulnerable;
        int vibrationsBefore = engine().haptics.Requests();
        GameObject& spike = TheBottomSpike();
        spike.GetComponent<BottomSpike>()->deathAudioClip = Sound("Death");
        float solidBottom = PlayerVolume(false).min.y;
        float triggerBottom = PlayerVolume(true).min.y;
        ASSERT_LT(triggerBottom, solidBottom) << "the test needs the trigger to reach lower";
        // With the solid collider's lower edge at 1.0 and the trigger's at 0.8, the spike's top
        // goes to 1.05 to touch both, or to 0.9 to touch the trigger alone.
        float reach = c.reachesTheSolidCollider ? solidBottom + 0.05f : (solidBottom + triggerBottom) / 2.0f;
        float top = spike.GetComponent<BoxCollider>()->bounds().max.y;
        // Moves the spike by the difference between the wanted and the present top, so its own
        // height and pivot do not matter.
        spike.transform().Translate({0.0f, reach - top, 0.0f});
        StepPhysics(1);

        ASSERT_FALSE(player->activeSelf()) << c.what;
        // The player's object is off by now, but its body still gives the place of death for the
        // sound and the particles.
        glm::vec3 diedAt = body->position();
        EXPECT_FALSE(music->isPlaying()) << c.what;
        const AudioVoice* death = PointSound("Death");
        ASSERT_NE(death, nullptr) << c.what;
        EXPECT_EQ(death->position, diedAt) << c.what;
        // One more vibration and one death, even when two colliders touched the spike; a second
        // count would mean the hit was handled twice.
        EXPECT_EQ(engine().haptics.Requests() - vibrationsBefore, 1) << c.what;
        EXPECT_EQ(controller->deathCount, 1) << c.what;
        EXPECT_EQ(DeathsBy(), std::vector<std::string>{"BottomSpike"}) << c.what;
        // The particles are looked for a frame after the death.
        StepFrames(1);
        auto* effect = engine().FindObjectOfType<DeathParticles>();
        ASSERT_NE(effect, nullptr) << c.what;
        EXPECT_EQ(effect->transform().position(), diedAt) << c.what;
    }
}

TEST_F(BottomSpikeTest, OnTheViewsLowerEdgeItStaysClearOfTheSwimmingPlayer) {
    StartObstacleRun();
    GameObject& spike = TheBottomSpike();
    StepSeconds(1.0);
    EXPECT_TRUE(player->activeSelf());
    float top = spike.GetComponent<BoxCollider>()->bounds().max.y;
    // The camera's height less its orthographic size is the lower edge of the view. With the
    // camera at 10 and a size of 5, the top must lie above 5.
    EXPECT_GT(top, camera->transform().position().y - camera->orthographicSize)
        << "it kills where it is seen";
}

}  // namespace
}  // namespace rr::test
