#pragma once
// Boots on a given screen and device model into a first scene that holds the screen measurer and its
// camera, as the splash scene does, and runs one frame so that the measurer has started.

#include <string>

#include "game/screen/ScreenUtility.h"
#include "platform/render/Camera.h"
#include "tests/support/GameFixture.h"

namespace rr::test {

class ScreenSceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", [this](Scene& scene) {
            scene.CreateObject("ScreenUtility").AddComponent<ScreenUtility>();
            GameObject& camera = scene.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<Camera>().orthographicSize = orthographicSize;
        });
    }

    ScreenUtility& StartScreen(int width, int height, const std::string& model) {
        Boot(1, [&](EngineConfig& config) {
            config.screen.width = width;
            config.screen.height = height;
            config.device.model = model;
        });
        LoadScene("Start");
        StepFrames(1);
        EXPECT_NE(ScreenUtility::instance, nullptr);
        return *ScreenUtility::instance;
    }

    float orthographicSize = 5.0f;
};

}  // namespace rr::test
