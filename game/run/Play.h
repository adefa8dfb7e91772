#pragma once
// The menu's run starter: a tap on the centred character starts a run with it, or only vibrates
// when that character is still locked.

#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class SceneController;

class Play : public Behaviour {
public:
    SceneController* sceneController = nullptr;
    GameDataController* gameDataController = nullptr;

    void GameStart();
    // Stops every sound source on this object.
    void StopAudio();
    // The centred character; index 0 until the character carousel is in the menu.
    int SelectedCharacterIndex() const { return 0; }

protected:
    void Start() override;
};

}  // namespace rr
