#pragma once
// The first scene's screen: waits until the player has answered the consent prompt, loads the
// asset packages with its bar showing the progress, then moves on to the menu.

#include "platform/engine/Behaviour.h"

namespace rr {

class AssetManager;
class GameDataController;
class SceneController;
class Slider;

class SplashScreen : public Behaviour {
public:
    Slider* slider = nullptr;
    SceneController* sceneController = nullptr;
    AssetManager* assetManager = nullptr;
    GameDataController* gameDataController = nullptr;

protected:
    void Start() override;

private:
    Routine LoadMainMenu();
    void SetBar(float value);
};

}  // namespace rr
