#pragma once
// The reminder that elixir enough for a character is waiting: shown once per run of the game, two
// seconds after its screen starts, while the player holds more than 64 elixir and has not bought
// every character. Its confirm button goes to the menu.

#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class SceneController;

class CharacterUnlockNotification : public Behaviour {
public:
    static constexpr int kElixirAbove = 64;

    GameObject* characterUnlockNotifPanel = nullptr;

    void HandleOkClick();
    void HandleCancelClick();

protected:
    void Start() override;

private:
    Routine ShowPanel();

    GameDataController* gameDataController = nullptr;
    SceneController* sceneController = nullptr;
};

}  // namespace rr
