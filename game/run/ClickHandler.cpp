/*
 * Enabling the object starts the wait anew; a tap stops that routine by its name before hiding the
 * object.
 */
#include "game/run/ClickHandler.h"

#include "platform/engine/GameObject.h"

namespace rr {

void ClickHandler::OnEnable() {
    StartRoutine("WaitAndDisable", WaitAndDisable());
}

Routine ClickHandler::WaitAndDisable() {
    co_await WaitRealSeconds{aliveTime};
    gameObject().SetActive(false);
}

void ClickHandler::HandleClick() {
    StopRoutine("WaitAndDisable");
    gameObject().SetActive(false);
}

}  // namespace rr
