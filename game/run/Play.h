#pragma once
// The menu's run starter: a tap on the centred character starts a run with it, or only vibrates
// when that character is still locked.

#include "platform/engine/Behaviour.h"

namespace rr {

class CharactersScrollList2;
class AnalyticsManager;
class GameDataController;
class SceneController;

class Play : public Behaviour {
public:
    CharactersScrollList2* charactersScrollList2 = nullptr;
    SceneController* sceneController = nullptr;
    GameDataController* gameDataController = nullptr;
    AnalyticsManager* analyticsManager = nullptr;

    void GameStart();
    // Stops every sound source on this object.
    void StopAudio();
    // The centred character of the menu's list; the first one when there is no list.
    int SelectedCharacterIndex() const;

protected:
    void Start() override;
};

}  // namespace rr
