#pragma once
// The run's elixir counter: counts what the run picks up, takes what a revive costs, shows the
// running total and hands both figures to the run controller, which stores them at game over. A
// pick-up counts into the run's total the moment it is collected; the screen only catches up when
// its glint lands. It starts from the stored balance at every scene load and keeps nothing between
// runs. Every sum saturates at the int32 limit.

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class GameDataController;
class Text;

class ElixirManager : public Behaviour {
public:
    Text* elixirText = nullptr;
    Animator* elixirImageAnimation = nullptr;
    // False in the tutorial: its run is never committed, so a pick-up there must not show as
    // elixir the player then loses; the counter keeps to the stored balance.
    bool pickUpsKept = true;

    std::int32_t sessionElixir = 0;       // picked up in this run
    std::int32_t currentTotalElixir = 0;  // the total last shown

    // A pick-up's value counts at once; the screen follows when its particles arrive.
    void AddSessionElixir(std::int32_t value);
    // The run's total as counted, glints still in the air included; never below 0.
    std::int32_t TotalElixir() const;
    void UpdateElixirText();
    void ReduceRevivalElixir(std::int32_t value);
    void ResetElixir();
    void AddBoughtElixir();

    std::int32_t InitialTotalElixir() const { return initialTotalElixir; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GameDataController* gameDataController = nullptr;
    GameDataController* subscribedTo = nullptr;
    std::int32_t initialTotalElixir = 0;
    int scaleId = 0;
};

}  // namespace rr
