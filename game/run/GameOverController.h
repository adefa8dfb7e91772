#pragma once
// The game-over screen: the run's score and the best score of the mode beside the character that
// swam the run, the celebration when the best was reached, and the ways on: another run, the menu,
// the shop.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class GameDataController;
class Image;
class SceneController;
class Text;

class GameOverController : public Behaviour {
public:
    Text* bestText = nullptr;
    Text* scoreText = nullptr;
    // Shows the selected character's sprite, one of `characterSprites` (the roster's, in index order).
    Image* characterImage = nullptr;
    std::vector<std::string> characterSprites;
    Animator* shopAnimation = nullptr;  // slides the shop in
    GameObject* highScoreAnimationParent = nullptr;

    std::int32_t currentScore = 0;
    std::int32_t highScore = 0;
    bool highScoreBroken = false;

    void Retry();
    void ReturnToMainMenu();
    void ShowShopPanel();
    void ShowAchievements();
    void ShowLeaderBoard();
    // Stops every sound source on this object.
    void StopAudio();

protected:
    void Start() override;

private:
    // Makes the pressed button inert, so a second press cannot start a second load.
    void DisableSelectedButton();
    void ShowCharacter(std::int32_t index);

    SceneController* sceneController = nullptr;
    GameDataController* gameDataController = nullptr;
};

}  // namespace rr
