/*
 * Hooks the label's button, works out which link area lies under the mouse at the click, and
 * passes that link's id to the engine to open.
 */
#include "game/services/HyperlinkOpener.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rr {

void HyperlinkOpener::Awake() {
    text = gameObject().GetComponent<Text>();
    if (auto* button = gameObject().GetComponent<Button>()) {
        button->onClick.Add([this] { OnPointerClick(); });
    } else {
        engine().log.Warning("links: the label " + gameObject().name +
                             " has no button, so its links cannot be clicked");
    }
}

std::string HyperlinkOpener::LinkAt(glm::vec2 screenPoint) const {
    auto placed = engine().ui.ElementRect(gameObject(), engine().screen);
    // A label with no place on screen or no area has no links to hit, and its size would make the
    // division below divide by zero.
    if (!placed || placed->first.size.x <= 0.0f || placed->first.size.y <= 0.0f) {
        return {};
    }
    // Pixels become fractions of the label: x = 150 in one that starts at 100 and is 200 wide
    // gives 0.25.
    glm::vec2 local = (screenPoint - placed->first.min) / placed->first.size;
    // Edges count as inside and the first match wins, so the order of `links` decides where areas
    // overlap.
    for (const TextLink& link : links) {
        if (local.x >= link.min.x && local.x <= link.max.x && local.y >= link.min.y &&
            local.y <= link.max.y) {
            return link.id;
        }
    }
    return {};
}

void HyperlinkOpener::OnPointerClick() {
    std::string id = LinkAt(engine().input.mousePosition());
    if (!id.empty()) {
        engine().Links().OpenAddress(id);
    }
}

}  // namespace rr
