/*
 * Ties a panel to the language event and the trace. While the object is enabled, a loaded language
 * calls the subclass's Refresh whether or not the panel is shown.
 */
#include "game/services/ServicesPanel.h"

#include "game/localization/LocalizationManager.h"
#include "platform/engine/Engine.h"

namespace rr {

void ServicesPanel::OnEnable() {
    LocalizationManager::OnLanguageLoaded.Add(this, &ServicesPanel::Refresh);
}

void ServicesPanel::OnDisable() {
    LocalizationManager::OnLanguageLoaded.RemoveAll(this);
}

void ServicesPanel::ShowPanel() {
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    // Runs after the activation, so a Refresh that asks PanelShown sees the panel as open.
    Refresh();
    engine().trace.Emit("panel", {{"name", traceName}, {"active", true}});
}

bool ServicesPanel::PanelShown() const {
    return panel != nullptr && panel->activeSelf();
}

void ServicesPanel::Close() {
    if (PanelShown()) {
        panel->SetActive(false);
        engine().trace.Emit("panel", {{"name", traceName}, {"active", false}});
    }
}

}  // namespace rr
