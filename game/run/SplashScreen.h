#pragma once
// The first scene's screen: waits until the player has answered the consent prompt, loads the
// asset packages with its bar showing the progress, then moves on to the menu. When the packages
// cannot be loaded it shows its notice in place of the bar until the game quits.

#include "platform/engine/Behaviour.h"

namespace rr {

class AssetManager;
class GameDataController;
class SceneController;
class Slider;

class SplashScreen : public Behaviour {
public:
    Slider* slider = nullptr;
    GameObject* loadingLabel = nullptr;
    // Hidden in the scene; shown in place of the bar and its label when the packages cannot be loaded.
    GameObject* loadFailedNotice = nullptr;
    SceneController* sceneController = nullptr;
    AssetManager* assetManager = nullptr;
    GameDataController* gameDataController = nullptr;

protected:
    void Start() override;

private:
    Routine LoadMainMenu();
    void SetBar(float value);
    void ShowLoadFailure();
};

}  // namespace rr
