/*
 * Looks up each label's name in the loaded settings at start and hands the address found to that
 * label's opener as a link.
 */
#include "game/settings/CreditsLinks.h"

#include "game/services/HyperlinkOpener.h"
#include "platform/engine/Engine.h"
#include "platform/services/LinkSettings.h"

namespace rr {

void CreditsLinks::Start() {
    LinkSettings settings =
        LinkSettings::Load(engine().device.ReadOnlyDataFolder() / "settings.json", engine().log);
    for (const CreditLink& label : labels) {
        if (label.opener == nullptr) {
            continue;
        }
        // Cleared before the lookup, so a name that is not found leaves its label without links.
        label.opener->links.clear();
        if (auto found = settings.credits.find(label.name); found != settings.credits.end()) {
            // The whole label is its one link.
            label.opener->links.push_back({found->second, {0.0f, 0.0f}, {1.0f, 1.0f}});
        }
    }
}

}  // namespace rr
