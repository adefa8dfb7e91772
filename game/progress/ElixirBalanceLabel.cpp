/*
 * Writes the stored elixir balance into the Text on its own object, once when enabled and again at
 * each OnElixirUpdate. With no data service present, the text is left as it was.
 */
#include "game/progress/ElixirBalanceLabel.h"

#include <string>

#include "game/progress/GameDataController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace rr {

void ElixirBalanceLabel::OnEnable() {
    subscribedTo = GameDataController::instance;
    if (subscribedTo != nullptr) {
        subscribedTo->OnElixirUpdate.Add(this, &ElixirBalanceLabel::Refresh);
    }
    Refresh();
}

void ElixirBalanceLabel::OnDisable() {
    if (subscribedTo != nullptr) {
        // Unsubscribes from the controller remembered in OnEnable, even if the static instance has
        // changed since.
        subscribedTo->OnElixirUpdate.Remove(this, &ElixirBalanceLabel::Refresh);
        subscribedTo = nullptr;
    }
}

void ElixirBalanceLabel::Refresh() {
    Text* label = gameObject().GetComponent<Text>();
    if (label != nullptr && subscribedTo != nullptr) {
        label->text = std::to_string(subscribedTo->GetElixir());
    }
}

}  // namespace rr
