/*
 * Checks the crocodile's two volumes and what follows from each: the outer attack volume makes it
 * snap, while the jaws catch the player, who dies a moment later. Each test starts a run, places a
 * crocodile built from its template, and then steps time or swims the player past it. The outcome
 * is read from the sounds played, the animator's state, the score and the death count. To tell the
 * two volumes apart, some cases shift the crocodile sideways after placing it, so that the player
 * touches the outer one alone.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/ObstacleTemplates.h"
#include "game/world/Crocodile.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/world/ObstacleRunFixture.h"

namespace rr::test {
namespace {

class CrocodileTest : public ObstacleRunFixture {
protected:
    // The clip is assigned here under the name "Snap", which is the name the tests pass to
    // PointSound() to find out whether the crocodile has attacked.
    Crocodile& PlaceCrocodile(Lane lane, float ahead) {
        auto& crocodile =
            static_cast<Crocodile&>(Place(BuildCrocodileTemplate, ObstacleType::Crocodile, lane, ahead));
        crocodile.attackAudioClip = Sound("Snap");
        return crocodile;
    }

    static BoxCollider& Volume(Crocodile& crocodile, const char* part) {
        return *crocodile.gameObject().FindChild(part)->GetComponent<BoxCollider>();
    }

    // Moves the crocodile sideways so that the player's course only grazes its attack volume.
    void GrazeTheAttackVolume(Crocodile& crocodile) {
        // Puts the midpoint between the left edges of the two volumes on the player's right edge.
        // With the attack volume starting at -1.0, the jaws at -0.6 and the player ending at 0.3,
        // the shift is 0.3 + 0.8 = 1.1. The edges move to 0.1 and 0.5, so the player reaches 0.2
        // into the attack volume and stays 0.2 short of the jaws. This needs an attack volume that
        // reaches further left than the jaws.
        Bounds attack = Volume(crocodile, "Attack").bounds();
        Bounds jaws = Volume(crocodile, "Jaws").bounds();
        float x = PlayerVolume(false).max.x - (attack.min.x + jaws.min.x) / 2.0f;
        crocodile.transform().Translate({x, 0.0f, 0.0f});
    }

    // Either sign is enough, because the sound can be there after a physics step while the
    // animator needs a frame to change its state.
    bool Snapped(Crocodile& crocodile) {
        return PointSound("Snap") != nullptr ||
               crocodile.crocodileAnimation->CurrentStateName() == "CrocodileAttackAnimation";
    }
};

TEST_F(CrocodileTest, ItSnapsAtAPlayerInItsAttackVolumeButOnlyItsJawsKill) {
    StartObstacleRun();
    Crocodile& crocodile = PlaceCrocodile(Lane::Centre, 2.0f);
    GrazeTheAttackVolume(crocodile);
    // Steps physics alone, so the loop ends on the step that starts the sound.
    for (int i = 0; i < 200 && PointSound("Snap") == nullptr; ++i) {
        StepPhysics(1);
    }
    const AudioVoice* snap = PointSound("Snap");
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->position, camera->transform().position()) << "heard from the camera";
    StepFrames(1);
    EXPECT_EQ(crocodile.crocodileAnimation->CurrentStateName(), "CrocodileAttackAnimation");

    SwimPast(crocodile.transform().position().y);
    StepPhysics(8);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(movement->ignoreInput);
    EXPECT_EQ(controller->deathCount, 0);
}

// The catch takes away input at once, but the death waits 0.1 seconds. With 0.02 seconds to a
// physics step, four steps reach 0.08 and two more reach 0.12, one check on each side of the
// delay.
TEST_F(CrocodileTest, CaughtByTheJawsThePlayerSinksBeneathAndDies0_1SecondsLater) {
    StartObstacleRun();
    int vibrationsBefore = engine().haptics.Requests();
    Crocodile& crocodile = PlaceCrocodile(Lane::Centre, 2.0f);
    SwimPast(crocodile.transform().position().y);
    ASSERT_TRUE(movement->ignoreInput) << "caught";
    // The death sound is expected here, at the place of the catch, and not where the body has
    // drifted to by the time of the death.
    glm::vec3 caughtAt = body->position();
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(movement->GetSelectedCharactersSprite()->sortingLayerName, "BackGround");
    EXPECT_TRUE(music->isPlaying());

    StepPhysics(4);
    EXPECT_TRUE(player->activeSelf()) << "0.08 s on";
    StepPhysics(2);
    ASSERT_FALSE(player->activeSelf()) << "0.12 s on";
    EXPECT_NE(body->position(), caughtAt) << "the test needs the player to have moved on";
    EXPECT_FALSE(music->isPlaying());
    const AudioVoice* death = PointSound("Death");
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->position, caughtAt);
    EXPECT_EQ(engine().haptics.Requests() - vibrationsBefore, 1);
    EXPECT_EQ(controller->deathCount, 1);
    EXPECT_EQ(DeathsBy(), std::vector<std::string>{"Crocodile"});
}

// The slowest player takes longest to get from the attack volume to the jaws, so this pace is the
// worst case for being bitten before the clip ends.
TEST_F(CrocodileTest, HeldOnItsCourseEvenTheSlowestPlayerIsBittenBeforeTheSnapEnds) {
    StartObstacleRun();
    SetCruiseSpeed(1.0f);  // the lowest cruise speed of any mode
    Crocodile& crocodile = PlaceCrocodile(Lane::Centre, 1.5f);
    int steps = 0;
    for (; steps < 300 && !Snapped(crocodile); ++steps) {
        StepPhysics(1);
    }
    ASSERT_TRUE(Snapped(crocodile));
    int snapStep = steps;
    // `steps` runs on from the first loop, so the two loops share the limit of 300 and the
    // difference from snapStep is the time from snap to death. 28 steps make 0.56 seconds and
    // pass; 30 make 0.60 and fail.
    for (; steps < 300 && player->activeSelf(); ++steps) {
        StepPhysics(1);
    }
    ASSERT_FALSE(player->activeSelf());
    EXPECT_LT((steps - snapStep) * 0.02f, 0.58f) << "the attack clip calls Exit() 0.6 s after the snap";
}

// The grazing case tries the attack volume alone and the straight one the jaws too. In both, the
// crocodile still counts as passed and scores its point.
TEST_F(CrocodileTest, AnInvulnerablePlayerIsNeitherSnappedAtNorCaught) {
    for (bool graze : {true, false}) {
        StartObstacleRun();
        SetCruiseSpeed(3.0f);
        movement->ignorePlayerCollisions = true;
        Crocodile& crocodile = PlaceCrocodile(Lane::Centre, 2.0f);
        if (graze) {
            GrazeTheAttackVolume(crocodile);
        }
        SwimPast(crocodile.transform().position().y);
        StepPhysics(8);
        EXPECT_FALSE(Snapped(crocodile)) << "graze " << graze;
        EXPECT_FALSE(Caught()) << "graze " << graze;
        EXPECT_EQ(score->score, 1) << "graze " << graze;
    }
}

TEST_F(CrocodileTest, ItScoresFromAnyLaneOncePerPlacement) {
    StartObstacleRun();
    MoveTo(Lane::Left);
    SetCruiseSpeed(5.0f);
    Crocodile& crocodile = PlaceCrocodile(Lane::Right, 2.0f);
    SwimPast(crocodile.transform().position().y, 0.5f);
    EXPECT_EQ(score->score, 1);
    const AudioVoice* crossing = PointSound("ObstacleCross");
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(crossing->position, crocodile.transform().position());
    StepPhysics(20);
    EXPECT_EQ(score->score, 1);

    // Back to the pool and out again, further up.
    crocodile.gameObject().SetActive(false);
    crocodile.gameObject().SetActive(true);
    // Moves it to 2 units above the player whatever its height now: with the player at 7 and the
    // crocodile at 4, the shift is 7 + 2 - 4 = 5, which puts it at 9.
    crocodile.transform().Translate(
        {0.0f, body->position().y + 2.0f - crocodile.transform().position().y, 0.0f});
    StepPhysics(1);
    // Switching it on again must not score by itself; the second point comes with the next
    // crossing.
    EXPECT_EQ(score->score, 1);
    SwimPast(crocodile.transform().position().y, 0.5f);
    EXPECT_EQ(score->score, 2);
}

TEST_F(CrocodileTest, TheAttackClipsExitHandsTheCrocodileBack) {
    StartObstacleRun();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "CrocodileAttackAnimationAB";
    clip->length = 0.6f;
    // The event at 0.6 seconds lies between the two checks below, which come 0.5 and 0.7 seconds
    // after the attack.
    clip->events.push_back({0.6f, "Exit"});
    AssetManager::instance->obstacleAnimationClips[clip->name] = clip;
    Crocodile& crocodile = PlaceCrocodile(Lane::Right, 6.0f);
    std::vector<Obstacle*> handedBack;
    crocodile.OnObstacleNotVisible.Add([&](Obstacle& gone) { handedBack.push_back(&gone); });
    StepFrames(1);
    // Called directly, so the clip's timing is tested without a player having to reach the attack
    // volume.
    crocodile.Attack(crocodile.transform().position());
    StepSeconds(0.5);
    EXPECT_TRUE(handedBack.empty());
    StepSeconds(0.2);
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack[0], &crocodile);
}

}  // namespace
}  // namespace rr::test
