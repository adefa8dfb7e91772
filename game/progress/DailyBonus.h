#pragma once
// The menu's daily gift: once per calendar day a shell comes up; a tap opens it and the balance grows
// by the day's elixir; the panel that announces it closes with its button.

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class GameDataController;
struct LocalDateTime;

class DailyBonus : public Behaviour {
public:
    static constexpr const char* kDailyBonusKey = "DailyBonus";

    GameObject* particleEffects = nullptr;
    GameObject* dailyBonusShell = nullptr;
    GameObject* dailyBonusPanel = nullptr;
    Animator* dailyBonusShellAnimation = nullptr;  // the trigger "Collect" opens the shell
    std::int32_t dailyBonusElixirAmount = 10;
    std::string oldDate;
    std::string currentDate;

    // The shell's button.
    void OpenShell();
    // The panel's button.
    void ClaimBonus();

    // A day in the stored form: two-digit day, the culture's abbreviated month, two-digit year.
    static std::string FormatDate(const LocalDateTime& day, const std::string& monthAbbreviation);

protected:
    void Start() override;

private:
    Routine ShowDailyBonusShell();
    Routine ShowPanelWithDelay();

    GameDataController* gameDataController = nullptr;
};

}  // namespace rr
