#pragma once
// The run's pause button, the resume panel and the 3-2-1 countdown that leads back into play, after
// a pause and after a revive. The game clock is frozen meanwhile, so the countdown runs on real time;
// it never runs on while the application is away, so the game cannot unfreeze behind the player's back,
// and on return the pause panel offers the way back, whatever state the run is in.

#include "platform/engine/Behaviour.h"

namespace rr {

class GameController;
class GameDataController;
class Text;

class ResumeController : public Behaviour {
public:
    GameObject* resumePanel = nullptr;
    GameObject* countdownPanel = nullptr;
    Text* countdownText = nullptr;
    GameObject* pauseButton = nullptr;
    GameController* gameController = nullptr;

    // The pause button.
    void PauseGame();
    // Back into play through the countdown; a revive also gets its protection and music.
    void ResumeGame(bool isReviving);

protected:
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    Routine Countdown(bool isReviving);
    bool MusicOn() const;

    GameDataController* gameDataController = nullptr;
    bool countdownRevives = false;  // the countdown under way ends a revive
    bool revivePending = false;     // a revive's countdown was cut off; the next one finishes the revive
    bool countdownCutOff = false;   // the application went away during the countdown and is not back yet
};

}  // namespace rr
