#include "content/scenes/GameScenes.h"

#include "content/scenes/DemoScene.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/ServiceObjects.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace rr {

namespace {

void BuildCameraOnly(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = {0.0f, 0.0f, -10.0f};
    camera.AddComponent<Camera>();
}

}  // namespace

void GameScenes::Register(Engine& engine) {
    // "Demo", a development scene for the backend, comes after the game's five.
    engine.scenes.SetBuildList({"Splash", "MainMenu", "Game", "GameOver", "Tutorial", "Demo"});
    engine.scenes.RegisterBuilder("Splash", [](Scene& scene) {
        BuildServiceObjects(scene);
        BuildCameraOnly(scene);
    });
    engine.scenes.RegisterBuilder("MainMenu", BuildCameraOnly);
    engine.scenes.RegisterBuilder("Game", BuildGameScene);
    engine.scenes.RegisterBuilder("GameOver", BuildCameraOnly);
    engine.scenes.RegisterBuilder("Tutorial", BuildCameraOnly);
    engine.scenes.RegisterBuilder("Demo", BuildDemoScene);
}

}  // namespace rr
