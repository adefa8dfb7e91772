/*
 * Gives the engine the ordered scene names and then a builder function for each of them, so that a
 * scene can be built by its name. A name added to the list needs its own RegisterBuilder call with
 * the same spelling.
 */
#include "content/scenes/GameScenes.h"

#include "content/scenes/GameOverScene.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/SplashScene.h"
#include "platform/engine/Engine.h"

namespace rr {

const std::vector<std::string>& GameScenes::BuildList() {
    // Made once, on the first call; the returned reference stays good for later callers.
    static const std::vector<std::string> names{"Splash", "MainMenu", "Game", "GameOver", "Tutorial"};
    return names;
}

void GameScenes::Register(Engine& engine) {
    engine.scenes.SetBuildList(BuildList());
    engine.scenes.RegisterBuilder("Splash", BuildSplashScene);
    engine.scenes.RegisterBuilder("MainMenu", BuildMainMenuScene);
    engine.scenes.RegisterBuilder("Game", BuildGameScene);
    engine.scenes.RegisterBuilder("GameOver", BuildGameOverScene);
    // The guided first run shares the run's stage; its guide joins it later.
    engine.scenes.RegisterBuilder("Tutorial", BuildGameScene);
}

}  // namespace rr
