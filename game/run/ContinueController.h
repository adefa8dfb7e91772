#pragma once
// The revive offer after the first death at a high enough score: one revive, paid with elixir or by
// watching a rewarded video, under a countdown of real seconds; declining, or letting the countdown
// run out, ends the run. Time the application spends in the background does not count against the
// countdown. A video stops the countdown for good: closed before its end it revives nobody and the
// offer waits, without a time limit, for the player to pay, watch another video or decline. The offer
// revives once and is paid once, whichever buttons are pressed and whenever the video ends.

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace rr {

class AdManager;
class Animator;
class Button;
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
    Button* videoButton = nullptr;  // pressable only while a video is ready to be shown
    Text* elixirContinueText = nullptr;
    GameObject* pauseButton = nullptr;
    std::int32_t revivalElixir = 10;
    float countdownTime = 5.0f;  // real seconds

    void HandleElixirContinue();
    void HandleAdContinue();
    // Declines the revive; also what the countdown does when it runs out.
    void Cancel();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    void HandleRewardedVideoShown();
    void HandleRewardedVideoFinished();
    void HandleRewardedVideoClosed();
    void UpdateVideoButton();
    void ResumeGame();
    void Close();
    // The countdown's clock stands still from the application going away until its return.
    void NoteAway(bool away);
    // Real seconds of the countdown so far, not counting the time away.
    double CountdownElapsed() const;
    Routine Countdown();
    Routine StartAdContinueBgImageAnim();

    AdManager* adManager = nullptr;
    GameDataController* gameDataController = nullptr;
    bool shownBefore = false;
    bool revived = false;
    // This offer asked for a video, and that video has opened: the others' videos are not its own.
    bool videoRequested = false;
    bool videoOpen = false;
    double countdownStart = 0.0;  // real time, moved on by each stay in the background
    double awaySince = -1.0;      // real time the application went away; negative while it is here
};

}  // namespace rr
