/*
 * Compares the panel's present state with the requested one first, so a repeated request adds no
 * second entry to the trace.
 */
#include "game/run/PanelSwitch.h"

#include "platform/engine/Engine.h"

namespace rr {

void PanelSwitch::Set(GameObject* panel, bool active) {
    if (panel == nullptr || panel->activeSelf() == active) {
        return;
    }
    panel->SetActive(active);
    Trace& trace = panel->engine().trace;
    if (trace.IsOpen()) {
        trace.Emit("panel", {{"name", panel->name}, {"active", active}});
    }
}

}  // namespace rr
