#pragma once
// Boots the whole game and waits in its main menu, the fade-in over.

#include <functional>
#include <string>

#include "content/scenes/GameScenes.h"
#include "game/run/SceneController.h"
#include "tests/support/GameFixture.h"

namespace rr::test {

class MenuFixture : public GameFixture {
protected:
    void OpenMenu(const std::function<void(EngineConfig&)>& adjust = {}) {
        BootPastConsent(adjust);
        ReachMenu();
    }
    // Boots the game as on a later start, the ad consent answered; the test may store more before
    // ReachMenu.
    void BootPastConsent(const std::function<void(EngineConfig&)>& adjust = {}) {
        Boot(3, adjust);
        GameScenes::Register(engine());
        engine().prefs.SetInt("FirstOpen", 0);
        engine().prefs.SetInt("AdConsent", 1);
    }
    // From the splash into the menu, on whatever the data folder holds.
    void ReachMenu() {
        LoadScene("Splash");
        for (int i = 0;
             i < 600 && !(engine().scenes.ActiveSceneName() == "MainMenu" &&
                          SceneController::instance != nullptr && SceneController::instance->isSceneReady);
             ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
    }
    bool Shown(const std::string& path) {
        GameObject* object = engine().Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
};

}  // namespace rr::test
