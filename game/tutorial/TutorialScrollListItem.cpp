/*
 * Caches the scene controller at start and loads the scene named "Tutorial" on request; without a
 * controller the request only logs a warning.
 */
#include "game/tutorial/TutorialScrollListItem.h"

#include "game/run/SceneController.h"
#include "platform/engine/Engine.h"

namespace rr {

void TutorialScrollListItem::Start() {
    sceneController = SceneController::instance;
}

void TutorialScrollListItem::ShowTutorial() {
    if (sceneController == nullptr) {
        engine().log.Warning("TutorialScrollListItem: no scene controller; the tutorial cannot open");
        return;
    }
    sceneController->LoadSceneByName("Tutorial");
}

}  // namespace rr
