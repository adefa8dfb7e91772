/*
 * Each frame matches the content to the target's active state, then puts both anchors at the
 * target's viewport point.
 */
#include "platform/ui/WorldAnchor.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void WorldAnchor::LateUpdate() {
    bool shown = target != nullptr && target->gameObject().activeInHierarchy();
    if (content != nullptr && content->activeSelf() != shown) {
        content->SetActive(shown);
    }
    const Camera* camera = Camera::main(engine());
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    // Tested after the switch above, so a null target still hides the content; shown also
    // guarantees target is non-null below.
    if (!shown || camera == nullptr || rect == nullptr) {
        return;
    }
    glm::vec3 viewport = camera->WorldToViewportPoint(target->position());
    rect->anchorMin = rect->anchorMax = glm::vec2(viewport.x, viewport.y);
}

}  // namespace rr
