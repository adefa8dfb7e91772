/*
 * Switches on one randomly drawn menu decoration, or none when the drawn slot is null.
 */
#include "game/world/MenuBackgroundElementsController.h"

#include "platform/engine/Engine.h"

namespace rr {

void MenuBackgroundElementsController::Start() {
    if (bgElements.empty()) {
        engine().log.Warning("MenuBackgroundElementsController: no elements to show");
        return;
    }
    // The empty list had to be turned away first: the upper bound is excluded, so three elements
    // give 0, 1 or 2.
    int chosen = engine().random.Range(0, static_cast<int>(bgElements.size()));
    if (GameObject* element = bgElements[static_cast<std::size_t>(chosen)]) {
        element->SetActive(true);
    }
}

}  // namespace rr
