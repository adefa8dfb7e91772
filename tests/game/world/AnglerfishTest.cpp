/*
 * Follows a meeting with an anglerfish through its stages: the catch, the pull towards it and the
 * kill. SwimIntoIt takes the player up to it and recognises the catch by the input being ignored.
 * The kill comes from a marked frame in the attack clip, so a test that wants a death calls
 * LoadAttackClip before placing the anglerfish, while the first test leaves the clip out to watch
 * the pull alone.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/ObstacleTemplates.h"
#include "game/world/Anglerfish.h"
#include "platform/animation/Animator.h"
#include "tests/game/world/ObstacleRunFixture.h"

namespace rr::test {
namespace {

class AnglerfishTest : public ObstacleRunFixture {
protected:
    // The package's attack clip, whose marked frame at 0.5 s calls Kill().
    static void LoadAttackClip() {
        // The clip is filed under its own name in the AssetManager's map, so the run has to be
        // started first for the instance to exist.
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "AnglerfishAttackAnimationAB";
        clip->length = 0.7f;
        clip->events.push_back({0.5f, "Kill"});
        AssetManager::instance->obstacleAnimationClips[clip->name] = clip;
    }

    Anglerfish& PlaceAnglerfish(Lane lane, float ahead) {
        // Place hands back the general obstacle type. The cast holds because the template passed
        // in builds an Anglerfish.
        auto& anglerfish =
            static_cast<Anglerfish&>(Place(BuildAnglerfishTemplate, ObstacleType::Anglerfish, lane, ahead));
        anglerfish.attackAudioClip = Sound("AnglerfishAttack");
        return anglerfish;
    }

    // Physics steps until the anglerfish has the player.
    void SwimIntoIt(Anglerfish& anglerfish) {
        SwimPast(anglerfish.transform().position().y);
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_TRUE(movement->ignoreInput) << "caught";
    }
};

TEST_F(AnglerfishTest, OnceCaughtThePlayerIsDrawnInAndTapsDoNothing) {
    StartObstacleRun();
    Anglerfish& anglerfish = PlaceAnglerfish(Lane::Centre, 1.5f);
    SwimIntoIt(anglerfish);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(anglerfish.audioSource->lastOneShot(), "AnglerfishAttack");
    // The attack state shows on the animator only after a frame has passed.
    StepFrames(1);
    EXPECT_EQ(anglerfish.anglerfishAnimation->CurrentStateName(), "AnglerfishAttackAnimation");

    float caughtAtX = body->position().x;
    Tap(0.1f, 0.5f);
    StepFrames(10);  // 0.2 s in all
    EXPECT_FALSE(movement->clickLeft);
    // Both are in the centre lane, so the pull leaves x as it is and any change would come from
    // the tap.
    EXPECT_EQ(body->position().x, caughtAtX) << "no lane change";
    EXPECT_NE(body->position(), anglerfish.transform().position()) << "still on its way in";
    StepFrames(25);  // past 0.5 s
    EXPECT_EQ(body->position(), anglerfish.transform().position());
    EXPECT_TRUE(player->activeSelf()) << "without the attack clip's marked frame nobody kills";
}

TEST_F(AnglerfishTest, TheAttackClipsMarkedFrameEndsTheRunAtTheAnglerfish) {
    StartObstacleRun();
    LoadAttackClip();
    int vibrationsBefore = engine().haptics.Requests();
    Anglerfish& anglerfish = PlaceAnglerfish(Lane::Centre, 1.5f);
    SwimIntoIt(anglerfish);
    // The music plays on through the catch and stops only with the death.
    EXPECT_TRUE(music->isPlaying());
    for (int i = 0; i < 60 && player->activeSelf(); ++i) {
        StepFrames(1);
    }
    ASSERT_FALSE(player->activeSelf());
    glm::vec3 at = anglerfish.transform().position();
    // The pull must end with the kill and not go on moving a dead player.
    EXPECT_FALSE(anglerfish.IsRoutineRunning("MovePlayerTowardsAnglerfish"));
    EXPECT_FALSE(music->isPlaying());
    const AudioVoice* death = PointSound("Death");
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->position, at);
    EXPECT_EQ(engine().haptics.Requests() - vibrationsBefore, 1);
    EXPECT_EQ(controller->deathCount, 1);
    EXPECT_EQ(DeathsBy(), std::vector<std::string>{"Anglerfish"});
}

TEST_F(AnglerfishTest, AnInvulnerablePlayerSwimsThroughAndScoresIt) {
    StartObstacleRun();
    LoadAttackClip();
    SetCruiseSpeed(4.0f);
    movement->ignorePlayerCollisions = true;
    Anglerfish& anglerfish = PlaceAnglerfish(Lane::Centre, 1.5f);
    SwimPast(anglerfish.transform().position().y);
    // At 60 frames a second this is about 0.67 s, past the clip's mark at 0.5 s, so a delayed kill
    // would show.
    StepFrames(40);
    EXPECT_FALSE(Caught());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(anglerfish.anglerfishAnimation->CurrentStateName(), "AnglerfishIdleAnimation");
    EXPECT_EQ(score->score, 1);
}

}  // namespace
}  // namespace rr::test
