#include "game/run/QuitController.h"

#include "platform/engine/Engine.h"

namespace rr {

void QuitController::Update() {
    if (quitAlertPanel != nullptr && engine().input.GetKeyDown(Key::Back)) {
        bool open = !quitAlertPanel->activeSelf();
        quitAlertPanel->SetActive(open);
        engine().trace.Emit("panel", {{"name", quitAlertPanel->name}, {"active", open}});
    }
}

}  // namespace rr
