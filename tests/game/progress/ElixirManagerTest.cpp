// The run's elixir counter: what the screen shows, what a revive takes and what the game over stores.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/ElixirManager.h"
#include "game/run/GameController.h"
#include "game/world/CollectibleParticleEffect.h"
#include "platform/ui/Text.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

class ElixirManagerTest : public RunSceneFixture {
protected:
    void Start(int stored) {
        StartRun("Game", [stored](GameDataController& data) { data.SetElixir(stored); });
        GameObject* controller = engine().Find("GameController");
        counter = controller->GetComponent<ElixirManager>();
        run = controller->GetComponent<GameController>();
        shown = engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>();
    }
    // The particles of one pick-up reach the counter.
    static void ParticlesArrive() { CollectibleParticleEffect::OnCollectableParticlesReachedUI.Raise(); }

    ElixirManager* counter = nullptr;
    GameController* run = nullptr;
    Text* shown = nullptr;
};

TEST_F(ElixirManagerTest, TheScreenFollowsTheParticlesAndTheGameOverStoresEveryPickUp) {
    Start(100);
    EXPECT_EQ(shown->text, "100");
    counter->AddSessionElixir(10);
    EXPECT_EQ(shown->text, "100") << "the count waits for the particles";
    ParticlesArrive();
    EXPECT_EQ(shown->text, "110");
    counter->AddSessionElixir(10);  // its particles are still in the air when the run ends

    run->Gameover();  // score 0: no continue offer
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 120) << "counted at pick-up, not when shown";
    EXPECT_EQ(GameDataController::instance->gameData.sessionElixir, 20);
}

TEST_F(ElixirManagerTest, ARevivePaymentShowsAtOnceAndCountsInTheCommit) {
    Start(25);
    counter->ReduceRevivalElixir(10);
    EXPECT_EQ(shown->text, "15");
    EXPECT_EQ(counter->currentTotalElixir, 15);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 25) << "nothing is stored before the game over";
    counter->AddSessionElixir(10);
    ParticlesArrive();
    run->deathCount = 1;  // the revive has been used
    run->Gameover();
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 25);
}

TEST_F(ElixirManagerTest, ElixirReceivedDuringTheRunIsAddedWhenTheBalanceChanges) {
    Start(30);
    GameDataController::instance->SetElixirBought(10);
    GameDataController::instance->SetElixir(40);  // the shop pays a video
    EXPECT_EQ(shown->text, "40");
    EXPECT_EQ(counter->currentTotalElixir, 40);
}

TEST_F(ElixirManagerTest, SumsNearTheLargestBalanceStopThereInsteadOfWrapping) {
    constexpr std::int32_t kMax = INT32_MAX;
    struct Case {
        const char* name;
        std::int32_t stored;
        std::vector<std::int32_t> pickUps;
        std::int32_t received;  // paid by the shop during the run
        std::int32_t revive;    // paid for a revive
        std::int32_t total;     // shown and stored at the game over
        std::int32_t session;
    };
    const std::vector<Case> cases = {
        {"a pick-up up to the limit", kMax - 10, {10}, 0, 0, kMax, 10},
        {"a pick-up past the limit", kMax - 5, {10}, 0, 0, kMax, 10},
        {"pick-ups at the limit", kMax, {10, 10}, 0, 0, kMax, 20},
        {"the run's own count past the limit", 0, {kMax, 10}, 0, 0, kMax, kMax},
        {"received elixir past the limit", kMax - 5, {}, 10, 0, kMax, 0},
        {"a revive at the limit", kMax, {10}, 0, 10, kMax, 10},
        {"a revive paid by the run's pick-ups", 5, {10}, 0, 10, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.stored);
        for (std::int32_t value : c.pickUps) {
            counter->AddSessionElixir(value);
            ParticlesArrive();
        }
        if (c.received != 0) {
            GameDataController::instance->SetElixirBought(c.received);
            GameDataController::instance->SetElixir(kMax);  // the shop's own sum, saturated too
        }
        if (c.revive != 0) {
            ASSERT_GE(counter->currentTotalElixir, c.revive);
            counter->ReduceRevivalElixir(c.revive);
            run->deathCount = 1;  // the revive has been used
        }
        EXPECT_EQ(shown->text, std::to_string(c.total));
        run->Gameover();
        EXPECT_EQ(engine().prefs.GetInt("Elixir", -1), c.total);
        EXPECT_EQ(GameDataController::instance->gameData.sessionElixir, c.session);
        Shutdown();
    }
}

}  // namespace
}  // namespace rr::test
