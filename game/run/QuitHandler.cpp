/*
 * Shuts the engine down for one answer, and for the other hides the object it sits on and traces
 * the change.
 */
#include "game/run/QuitHandler.h"

#include "platform/engine/Engine.h"

namespace rr {

void QuitHandler::Quit() {
    engine().Quit();
}

void QuitHandler::Cancel() {
    gameObject().SetActive(false);
    engine().trace.Emit("panel", {{"name", gameObject().name}, {"active", false}});
}

}  // namespace rr
