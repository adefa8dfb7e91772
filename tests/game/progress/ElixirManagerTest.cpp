// The run's elixir counter: what the screen shows, what a revive takes and what the game over stores.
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

TEST_F(ElixirManagerTest, TheScreenFollowsTheParticlesAndTheGameOverStoresWhatItShows) {
    Start(100);
    EXPECT_EQ(shown->text, "100");
    counter->AddSessionElixir(10);
    EXPECT_EQ(shown->text, "100") << "the count waits for the particles";
    ParticlesArrive();
    EXPECT_EQ(shown->text, "110");
    counter->AddSessionElixir(10);  // its particles are still in the air when the run ends

    run->Gameover();  // score 0: no continue offer
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 110);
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

}  // namespace
}  // namespace rr::test
