#pragma once
// The run's pause button, the resume panel and the 3-2-1 countdown that leads back into play, after
// a pause and after a revive. The game clock is frozen meanwhile, so the countdown runs on real time.

#include "platform/engine/Behaviour.h"

namespace rr {

class GameController;
class GameDataController;
class Text;

class ResumeController : public Behaviour {
public:
    static constexpr int kCountdownFrom = 3;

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

private:
    Routine Countdown(bool isReviving);
    bool MusicOn() const;

    GameDataController* gameDataController = nullptr;
};

}  // namespace rr
