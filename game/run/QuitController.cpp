#include "game/run/QuitController.h"

#include "platform/engine/Engine.h"

namespace rr {

void QuitController::Update() {
    // A press that closed a panel on top is spent.
    if (quitAlertPanel != nullptr && engine().input.GetKeyDown(Key::Back) && !engine().ui.BackTaken()) {
        bool open = !quitAlertPanel->activeSelf();
        quitAlertPanel->SetActive(open);
        engine().trace.Emit("panel", {{"name", quitAlertPanel->name}, {"active", open}});
    }
}

}  // namespace rr
