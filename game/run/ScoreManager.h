#pragma once
// The run's score. Every write publishes the new score (in the "Game" scene), marks the moment the
// best score of the current mode is beaten, and places the score pop-up beside the player.

#include <cstdint>
#include <string>

#include "game/run/HighScoreState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class GameController;
class GameDataController;
class PopupTextManager;
class Rigidbody;

class ScoreManager : public Behaviour {
public:
    static Event<std::int32_t> OnScoreChange;

    // Scene references.
    Rigidbody* playerRB = nullptr;
    GameObject* popupCanvas = nullptr;
    PopupTextManager* popupTextManager = nullptr;  // the score shown over the pop-up spot
    GameObject* highScoreAnimationParent = nullptr;
    GameObject* floatingHighScore = nullptr;
    GameController* gameController = nullptr;  // plays the ripple where the pop-up lands

    std::int32_t highscore = 0;
    GameDataController* gameDataController = nullptr;
    std::string currentSceneName;
    float prevYPos = 0.0f;
    HighScoreState highScoreState = HighScoreState::NotShown;
    bool showHighScore = false;
    bool isHighScore = false;
    bool isFirstGame = false;
    std::int32_t score = 0;

    std::int32_t Score() const { return score; }
    void SetScore(std::int32_t value);

protected:
    void Awake() override;
    void Start() override;

private:
    void MarkNewBest();
    void ReportHighScore();
};

}  // namespace rr
