// The elixir drop in the stream: picked up by the player's body, passed beside, and taken out of
// play by the bottom spike; and the glint that brings the pick-up to the counter on screen.
#include <gtest/gtest.h>

#include "game/progress/ElixirManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/world/CollectParticles.h"
#include "game/world/Collectable.h"
#include "game/world/CollectibleParticleEffect.h"
#include "game/world/ObjectPool.h"
#include "game/world/Spawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "tests/game/world/ObstacleRunFixture.h"

namespace rr::test {
namespace {

// Each test gets its drop from Drop(), which also hooks the two counters to the drop's events, so
// a test can tell a pick-up from a pass without reading the drop's own state.
class CollectableTest : public ObstacleRunFixture {
protected:
    // `lane` is the side of the player on which the drop will lie, not the lane it is put in: the
    // drop goes to the centre and the player moves the opposite way. For Lane::Left the player
    // goes to the right lane, which leaves the drop on its left; for Lane::Centre both share the
    // centre lane and the player swims into it.
    Collectable& Drop(Lane lane, bool turbo = false) {
        StartObstacleRun(true, [turbo](GameDataController& store) { store.SetFastModeStatus(turbo); });
        SetCruiseSpeed(4.0f);
        auto* spawner = engine().Find("Spawner")->GetComponent<Spawner>();
        MoveTo(lane == Lane::Centre ? Lane::Centre : lane == Lane::Left ? Lane::Right : Lane::Left);
        GameObject* drop = spawner->SpawnCollectable(Spawner::Direction::Centre);
        EXPECT_NE(drop, nullptr);
        auto* collectable = drop->GetComponent<Collectable>();
        collectable->OnCollected.Add([this](Collectable&) { ++collected; });
        collectable->OnPlayerCrossed.Add([this](Collectable&) { ++crossed; });
        return *collectable;
    }
    // Reads the text on screen instead of ElixirManager's number, because the two differ while a
    // glint is flying.
    std::string Shown() { return engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text; }
    ObjectPool& Pool(const char* name) { return *engine().Find(name)->GetComponent<ObjectPool>(); }

    int collected = 0;
    int crossed = 0;
};

// The pick-up updates two places at different times: sessionElixir rises to 10 on contact, while
// the text stays at "0" until the glint arrives.
TEST_F(CollectableTest, APickUpCountsAtOnceAndTheCounterFollowsItsGlint) {
    Collectable& drop = Drop(Lane::Centre);
    auto* counter = engine().FindWithTag("GameController")->GetComponent<ElixirManager>();
    SwimPast(drop.transform().position().y, 0.5f);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(counter->sessionElixir, 10);
    EXPECT_EQ(Shown(), "0") << "the counter waits for the glint";
    // Read after the pick-up, when the glint has already left its pool; that is why the size
    // expected at the end is one higher.
    std::size_t idleGlints = Pool("CollectableParticleObjectPool").m_Pool.size();

    int frames = 0;
    // The limit of 240 frames makes a glint that does not arrive fail the next check instead of
    // hanging the test.
    while (Shown() == "0" && frames < 240) {
        StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(Shown(), "10");
    EXPECT_GT(frames, 5) << "the glint flies there";
    // The glint goes back to its pool some time after the counter has changed, so the pool is read
    // after a further 1.1 seconds.
    StepSeconds(1.1);
    EXPECT_EQ(Pool("CollectableParticleObjectPool").m_Pool.size(), idleGlints + 1) << "back in its pool";

    SwimPast(body->position().y + 10.0f);
    EXPECT_EQ(crossed, 0) << "a collected drop is not passed";
}

// Game over comes between the pick-up and the landing. The 10 must be stored by then from the
// session count, and the late landing must not add it a second time.
TEST_F(CollectableTest, AGameOverWhileItsGlintIsStillFlyingStoresThePickUp) {
    Collectable& drop = Drop(Lane::Centre);
    ObjectPool& glints = Pool("CollectableParticleObjectPool");
    // Taken before the swim, so that a smaller pool later shows that a glint is out.
    std::size_t idleGlints = glints.m_Pool.size();
    SwimPast(drop.transform().position().y, 0.5f);
    ASSERT_EQ(collected, 1);
    // Stops on the first frame that finds the pool smaller, leaving as much of the flight as
    // possible for the game over to interrupt.
    for (int i = 0; i < 120 && glints.m_Pool.size() == idleGlints; ++i) {
        StepFrames(1);
    }
    ASSERT_LT(glints.m_Pool.size(), idleGlints) << "a glint is on its way";
    ASSERT_EQ(Shown(), "0") << "and has not reached the counter";

    engine().FindWithTag("GameController")->GetComponent<GameController>()->Gameover();
    // The default of -1 tells a key that was not written from a stored 0.
    EXPECT_EQ(engine().prefs.GetInt("Elixir", -1), 10);
    EXPECT_EQ(GameDataController::instance->gameData.sessionElixir, 10);

    int landed = 0;
    auto landing = CollectibleParticleEffect::OnCollectableParticlesReachedUI.Add([&landed] { ++landed; });
    const std::string run = engine().scenes.ActiveSceneName();
    // Watching the scene name as well ends the wait if the game-over scene loads first; `landed`
    // is then still 0 and the check below reports it.
    for (int i = 0; i < 240 && landed == 0 && engine().scenes.ActiveSceneName() == run; ++i) {
        StepFrames(1);
    }
    // The event is static and its handler holds a reference to the local `landed`, so the handler
    // has to go before this function returns.
    CollectibleParticleEffect::OnCollectableParticlesReachedUI.Remove(landing);
    ASSERT_EQ(landed, 1) << "the glint lands before the game-over scene comes";
    EXPECT_EQ(Shown(), "10") << "the landing counts nothing twice";
    EXPECT_EQ(engine().prefs.GetInt("Elixir", -1), 10);
}

// The drop is passed once on each side. A pass raises OnPlayerCrossed and leaves the elixir count
// at 0, and the drop stays in play until the spike has come up to it.
TEST_F(CollectableTest, PassedBesideItIsNotedAndTheBottomSpikeTakesItBack) {
    for (Lane lane : {Lane::Left, Lane::Right}) {
        SCOPED_TRACE(LaneName(lane));
        collected = crossed = 0;
        Collectable& drop = Drop(lane);
        // The drop is already out of the pool here, so its return makes the size idle + 1.
        std::size_t idle = Pool("CollectableObjectPool").m_Pool.size();
        SwimPast(drop.transform().position().y, 1.5f);
        EXPECT_EQ(collected, 0);
        EXPECT_EQ(crossed, 1);
        EXPECT_EQ(engine().FindWithTag("GameController")->GetComponent<ElixirManager>()->sessionElixir, 0);
        SwimPast(drop.transform().position().y + 12.0f);
        EXPECT_FALSE(drop.gameObject().activeSelf());
        EXPECT_EQ(Pool("CollectableObjectPool").m_Pool.size(), idle + 1) << "back in its pool";
        Shutdown();
    }
}

// Follows one particular burst from the pool to the drop's place and back again.
TEST_F(CollectableTest, APickUpBurstsSparklesFromTheirPoolThatGoBackWhenTheyHavePlayed) {
    Collectable& drop = Drop(Lane::Centre);
    ObjectPool& sparkles = Pool("CollectParticleObjectPool");
    ASSERT_EQ(sparkles.gameObject().tag, "CollectParticleObjectPool");
    std::size_t idle = sparkles.m_Pool.size();
    ASSERT_GT(idle, 0u);
    // The pool hands out its front object first, so this is the one the pick-up will take; the
    // checks on `next` below depend on that order.
    GameObject* next = sparkles.m_Pool.front();
    glm::vec3 where = drop.transform().position();
    SwimPast(where.y, 0.0f);
    // Single physics steps end the wait on the very step of the pick-up, before the 0.6 seconds of
    // the burst have begun to run down.
    for (int i = 0; i < 60 && collected == 0; ++i) {
        StepPhysics(1);
    }
    ASSERT_EQ(collected, 1);
    EXPECT_EQ(sparkles.m_Pool.size(), idle - 1) << "one burst taken";
    ASSERT_TRUE(next->activeSelf());
    EXPECT_NE(next->GetComponent<CollectParticles>(), nullptr);
    // With no parent the burst stays where the drop was instead of moving along with its pool or
    // the player.
    EXPECT_EQ(next->transform().parent(), nullptr) << "out in the stream";
    EXPECT_NEAR(next->transform().position().x, where.x, 1e-4f);
    EXPECT_NEAR(next->transform().position().y, where.y, 1e-4f);

    StepSeconds(0.6);
    EXPECT_FALSE(next->activeSelf()) << "its last frame sends it back";
    EXPECT_EQ(sparkles.m_Pool.size(), idle);
    EXPECT_EQ(next->transform().parent(), &sparkles.transform()) << "parked under its pool";
}

// Runs once at each pace, as turbo lowers the hum from 0.1 to 0.08. The second placement shows
// that the silence after a pick-up does not stay with the pooled object.
TEST_F(CollectableTest, EachPlacedDropHumsItsLoopUntilItIsPickedUp) {
    for (bool turbo : {false, true}) {
        SCOPED_TRACE(turbo ? "turbo" : "normal");
        collected = 0;
        Collectable& drop = Drop(Lane::Centre, turbo);
        StepFrames(1);  // its start
        auto* hum = drop.gameObject().GetComponent<AudioSource>();
        ASSERT_NE(hum, nullptr);
        ASSERT_TRUE(hum->clip);
        EXPECT_EQ(hum->clip->name, "ElixirShimmer");
        EXPECT_TRUE(hum->loop);
        EXPECT_TRUE(hum->isPlaying());
        EXPECT_FLOAT_EQ(hum->volume, turbo ? 0.08f : 0.1f);
        SwimPast(drop.transform().position().y, 0.5f);
        ASSERT_EQ(collected, 1);
        EXPECT_FALSE(hum->isPlaying()) << "a pick-up silences it";

        // Taken out of play and placed again, it hums once more.
        Pool("CollectableObjectPool").ReturnObjectToPool(drop.gameObject());
        auto* spawner = engine().Find("Spawner")->GetComponent<Spawner>();
        spawner->gameObject().SetActive(true);
        GameObject* again = spawner->SpawnCollectable(Spawner::Direction::Left);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->GetComponent<AudioSource>()->isPlaying());
        Shutdown();
    }
}

}  // namespace
}  // namespace rr::test
