#pragma once
// The revive offer after the first death at a high enough score: one revive for elixir under a
// countdown of real seconds; declining, or letting the countdown run out, ends the run.

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class ElixirManager;
class GameController;
class GameDataController;
class Image;
class PlayerMovement;
class ResumeController;
class Text;

class ContinueController : public Behaviour {
public:
    GameController* gameController = nullptr;
    ResumeController* resumeController = nullptr;
    PlayerMovement* playerMovement = nullptr;
    GameObject* goToShopAlertPanel = nullptr;  // the not-enough-elixir alert, where the scene has one
    ElixirManager* elixirManager = nullptr;
    Image* countdownBar = nullptr;
    Animator* adContinueBgImageAnim = nullptr;
    Text* elixirContinueText = nullptr;
    GameObject* pauseButton = nullptr;
    std::int32_t revivalElixir = 10;
    float countdownTime = 5.0f;  // real seconds

    void HandleElixirContinue();
    // Declines the revive; also what the countdown does when it runs out.
    void Cancel();

protected:
    void OnEnable() override;

private:
    void ResumeGame();
    void Close();
    Routine Countdown();
    Routine StartAdContinueBgImageAnim();

    GameDataController* gameDataController = nullptr;
    bool shownBefore = false;
};

}  // namespace rr
