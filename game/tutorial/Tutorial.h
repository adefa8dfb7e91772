#pragma once
// The guided first run: prompts that teach the right and left taps while the stream stands still,
// then a first row to swim past and a first elixir to collect, then off into a real run. A death
// starts it over; a player who finished it before may skip it.

#include <array>
#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace rr {

class Collectable;
class Collider;
class GameDataController;
class PlayerMovement;
class SceneController;
class Spawner;
class Text;

class Tutorial : public Behaviour {
public:
    static constexpr std::size_t kPanelCount = 6;

    // 0 asks for a right tap, 1 for a left tap, then what to do next, and the closing words.
    std::array<GameObject*, kPanelCount> messagePanels{};
    Text* completionText = nullptr;
    Text* countdownText = nullptr;
    PlayerMovement* playerMovement = nullptr;
    Spawner* spawner = nullptr;
    Collider* bottomSpikeCollider = nullptr;
    GameObject* skipPanel = nullptr;

    bool allowReload = true;  // a death reloads the scene
    std::int32_t messageCount = 0;
    bool tapPromptsShownOnce = false;

    void HandleRightTap();
    void HandleLeftTap();
    void ShowNextMessage();
    void HandleSkipButtonClick();
    void HandleElixirCollection(Collectable& collectable);
    void HandlePlayerCrossed(Collectable& collectable);

protected:
    void Start() override;

private:
    Routine WaitForSceneLoad();
    Routine ShowMessage(float delay, bool pause);
    Routine WaitAndSpawnCollectableAndObstacle(float delay);
    Routine ShowTutorialCompletionMessage();
    void StartShowMessage(float delay, bool pause);
    // What both tap prompts do with their tap: unfreeze, move the player, put the prompt away. False
    // while no prompt waits.
    bool AnswerTapPrompt(bool right);
    void LoadGame();
    void Unsubscribe(Collectable& collectable);

    GameDataController* gameDataController = nullptr;
    SceneController* sceneController = nullptr;
};

}  // namespace rr
