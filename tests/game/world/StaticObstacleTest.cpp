/*
 * Swims a player past obstacles built from templates and checks what contact does to the run, the
 * score, the sounds and the particles. A test starts a run, sets the speed or collision flag it
 * needs, places obstacles ahead and steps the engine until the player is past them. State then
 * comes from the player, the score, the controller and the engine's objects. StartObstacleRun must
 * come first, since the later steps use what it sets up.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/ObstacleTemplates.h"
#include "game/world/DeathParticles.h"
#include "game/world/StaticObstacle.h"
#include "platform/animation/Animator.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "tests/game/world/ObstacleRunFixture.h"

namespace rr::test {
namespace {

// Stands in for a clip loaded from a package; the tests recognise it by name alone, so its length
// and looping carry no meaning in the checks.
AnimationClipRef PackageClip(const std::string& name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    clip->loop = true;
    return clip;
}

class StaticObstacleTest : public ObstacleRunFixture {};

TEST_F(StaticObstacleTest, TouchingAStoneEndsTheRunWhereThePlayerIs) {
    // Both settings take the same path with a fresh run each, so the haptic count is the one
    // expectation that differs between the passes.
    for (bool vibration : {true, false}) {
        StartObstacleRun();
        GameDataController::instance->SetVibrationStatus(vibration);
        AssetManager::instance->deathParticleAnimationClip = PackageClip("DeathParticleAnimationAB");
        // The request count is read before the collision because the check needs the difference
        // made by this death, not the running total.
        int vibrationsBefore = engine().haptics.Requests();
        ASSERT_TRUE(music->isPlaying());
        Obstacle& stone = Place(BuildStoneTemplate, ObstacleType::Stone, Lane::Centre, 1.5f);
        SwimPast(stone.transform().position().y);
        ASSERT_FALSE(player->activeSelf()) << "vibration " << vibration;
        // Taken after the death, so the sound and the effect are compared with the place where the
        // body stopped, not with the stone's position.
        glm::vec3 diedAt = body->position();

        EXPECT_FALSE(music->isPlaying());
        const AudioVoice* death = PointSound("Death");
        ASSERT_NE(death, nullptr);
        EXPECT_EQ(death->position, diedAt);
        EXPECT_EQ(engine().haptics.Requests() - vibrationsBefore, vibration ? 1 : 0);
        EXPECT_EQ(controller->deathCount, 1);
        EXPECT_EQ(DeathsBy(), std::vector<std::string>{"Stone"});
        EXPECT_EQ(score->score, 0);

        // The death effect is looked up after one more frame, not in the step that killed the
        // player.
        StepFrames(1);
        auto* effect = engine().FindObjectOfType<DeathParticles>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform().position(), diedAt);
        // glm's constructor takes w first, so this is the identity rotation: the effect is upright
        // whatever way the player was facing.
        EXPECT_EQ(effect->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(effect->deathParticlesAnimation->StateClip("DeathParticle")->name,
                  "DeathParticleAnimationAB");

        // The wake stays where the player died, no longer fed, and fades there.
        GameObject* wake = engine().Find("PlayerTrailParticles");
        ASSERT_NE(wake, nullptr) << "at the top level";
        EXPECT_TRUE(wake->activeInHierarchy());
        auto* emitter = wake->GetComponent<ParticleEmitter>();
        EXPECT_FALSE(emitter->IsEmitting());
        EXPECT_GT(emitter->ParticleCount(), 0u);
        // Emission has already stopped, so one second must outlast the particles still alive for
        // the count to reach zero.
        StepSeconds(1.0);
        EXPECT_EQ(emitter->ParticleCount(), 0u);
    }
}

TEST_F(StaticObstacleTest, AnInvulnerablePlayerSwimsThroughAndStillScoresTheObstacle) {
    struct Case {
        std::string_view kind;
        void (*build)(GameObject&);
        Lane lane;
        int points;
    };
    for (const Case& c : {Case{ObstacleType::Stone, BuildStoneTemplate, Lane::Centre, 1},
                          Case{ObstacleType::Tree, BuildTreeTemplate, Lane::Right, 2},
                          Case{ObstacleType::Shore, BuildShoreTemplate, Lane::Left, 1}}) {
        StartObstacleRun();
        MoveTo(c.lane);
        SetCruiseSpeed(5.0f);
        // With collisions ignored the overlap no longer kills, which leaves scoring as the
        // observable result of the crossing.
        movement->ignorePlayerCollisions = true;
        Obstacle& obstacle = Place(c.build, c.kind, c.lane, 2.5f);
        SwimPast(obstacle.transform().position().y, 2.0f);
        EXPECT_TRUE(player->activeSelf()) << c.kind;
        EXPECT_EQ(score->score, c.points) << c.kind;
        const AudioVoice* crossing = PointSound("ObstacleCross");
        ASSERT_NE(crossing, nullptr) << c.kind;
        // The crossing sound belongs at the obstacle, unlike the death sound, which is checked at
        // the player's position.
        EXPECT_EQ(crossing->position, obstacle.transform().position()) << c.kind;
    }
}

TEST_F(StaticObstacleTest, APlacementScoresOnceUntilTheBottomSpikeHandsItBack) {
    StartObstacleRun();
    TheBottomSpike();
    SetCruiseSpeed(5.0f);
    movement->ignorePlayerCollisions = true;
    Obstacle& stone = Place(BuildStoneTemplate, ObstacleType::Stone, Lane::Centre, 1.5f);
    int handedBack = 0;
    // Counts how often the stone reports itself out of view, which marks the end of one placement
    // and the start of the next.
    stone.OnObstacleNotVisible.Add([&](Obstacle&) { ++handedBack; });
    SwimPast(stone.transform().position().y);
    ASSERT_EQ(score->score, 1);

    // Overlapped again within the same placement: no second score.
    stone.transform().SetPosition(body->position() + glm::vec3(0.0f, 1.5f, 0.0f));
    SwimPast(stone.transform().position().y);
    EXPECT_EQ(score->score, 1);
    EXPECT_EQ(handedBack, 0);

    // Stops at the first hand-back; the limit of 200 steps keeps a stone that is never handed back
    // from hanging the test, and the assertion below then reports it.
    for (int i = 0; i < 200 && handedBack == 0; ++i) {
        StepPhysics(1);
    }
    ASSERT_EQ(handedBack, 1);
    stone.transform().SetPosition(body->position() + glm::vec3(0.0f, 1.5f, 0.0f));
    SwimPast(stone.transform().position().y);
    EXPECT_EQ(score->score, 2) << "a new placement scores again";
}

TEST_F(StaticObstacleTest, AnObstacleThePlayersTriggerNeverOverlapsScoresNothing) {
    StartObstacleRun();
    SetCruiseSpeed(5.0f);
    Obstacle& stone = Place(BuildStoneTemplate, ObstacleType::Stone, Lane::Centre, 1.5f);
    float reach = PlayerVolume(true).max.x;
    float radius = stone.gameObject().GetComponent<SphereCollider>()->radius;
    // Leaves a gap of 0.05 between the two volumes. With a reach of 0.4 and a radius of 0.3 the
    // centre goes to x = 0.75, so the stone's near edge is at 0.45.
    stone.transform().SetPosition({reach + radius + 0.05f, stone.transform().position().y, 0.0f});
    SwimPast(stone.transform().position().y);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(score->score, 0);
}

TEST_F(StaticObstacleTest, TwoObstaclesReachedInTheSameStepEndTheRunOnce) {
    StartObstacleRun();
    // The revive is expected at the end of the test, so the score is first put above the
    // controller's continueScore.
    score->SetScore(controller->continueScore + 2);
    Obstacle& left = Place(BuildStoneTemplate, ObstacleType::Stone, Lane::Centre, 1.5f);
    Obstacle& right = Place(BuildStoneTemplate, ObstacleType::Stone, Lane::Centre, 1.5f);
    // Both stones keep the same height and move 0.3 to either side, 0.6 apart, so the player meets
    // them in the same step.
    left.transform().Translate({-0.3f, 0.0f, 0.0f});
    right.transform().Translate({0.3f, 0.0f, 0.0f});
    SwimPast(left.transform().position().y);
    ASSERT_FALSE(player->activeSelf());
    EXPECT_EQ(controller->deathCount, 1);
    EXPECT_EQ(DeathsBy().size(), 1u);
    // Waits just beyond the controller's delay, since the panel is checked after that time has run
    // out.
    StepSeconds(controller->delay + 0.1);
    EXPECT_TRUE(controller->continuePanel->activeSelf()) << "a first death still offers the revive";
}

TEST_F(StaticObstacleTest, ThePackagesClipIsChosenByTheKindOfTheFirstPlacement) {
    struct Case {
        std::string_view kind;
        void (*build)(GameObject&);
        const char* clip;
    };
    // TreeHalf shares the tree's template and clip, so two kinds lead to one clip name.
    for (const Case& c : {Case{ObstacleType::Stone, BuildStoneTemplate, "StoneAnimation"},
                          Case{ObstacleType::StoneBunch, BuildStoneBunchTemplate, "StoneBunchAnimation"},
                          Case{ObstacleType::SideStones, BuildSideStonesTemplate, "SideStonesAnimation"},
                          Case{ObstacleType::Tree, BuildTreeTemplate, "TreeAnimation"},
                          Case{ObstacleType::TreeHalf, BuildTreeTemplate, "TreeAnimation"},
                          Case{ObstacleType::LilyPad, BuildLilyPadTemplate, "LilyPadAnimation"}}) {
        StartObstacleRun();
        auto& clips = AssetManager::instance->obstacleAnimationClips;
        for (const char* name : {"StoneAnimation", "StoneBunchAnimation", "SideStonesAnimation",
                                 "TreeAnimation", "LilyPadAnimation"}) {
            // The package's key and clip name carry the suffix while the animator's state does
            // not: state "TreeAnimation" must end up playing "TreeAnimationAB".
            clips[std::string(name) + "AB"] = PackageClip(std::string(name) + "AB");
        }
        // The cast is unchecked, so a template added to the table must build a StaticObstacle.
        auto& obstacle = static_cast<StaticObstacle&>(Place(c.build, c.kind, Lane::Right, 6.0f));
        StepFrames(1);
        ASSERT_NE(obstacle.obstacleAnimation, nullptr) << c.kind;
        EXPECT_EQ(obstacle.obstacleAnimation->StateClip(c.clip)->name, std::string(c.clip) + "AB") << c.kind;
    }
}

}  // namespace
}  // namespace rr::test
