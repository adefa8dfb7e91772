/*
 * Makes detached objects behave as if still attached. Start records each child's offset and Update
 * reapplies it; enabling and disabling must switch the children explicitly, since they no longer
 * sit under this object.
 */
#include "game/world/BottleShadow.h"

#include "platform/engine/Engine.h"

namespace rr {

void BottleShadow::OnEnable() {
    for (GameObject* child : children) {
        if (child != nullptr) {
            child->SetActive(true);
        }
    }
}

void BottleShadow::Start() {
    if (children.size() > offset.size()) {
        engine().log.Warning("BottleShadow: more children than offsets; the extra ones stay where they are");
        // Both loops index offset by the child's position in the list, so extra children would
        // read past its end.
        children.resize(offset.size());
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == nullptr) {
            continue;
        }
        Transform& child = children[i]->transform();
        child.SetParent(nullptr, true);
        // Taken in world space: a child at x = 3 beside an object at x = 2 stores 1.
        offset[i] = child.position() - transform().position();
    }
}

void BottleShadow::Update() {
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == nullptr) {
            continue;
        }
        Transform& child = children[i]->transform();
        child.SetPosition(transform().position() + offset[i]);
        if (!children[i]->CompareTag("Light")) {
            child.SetRotation(transform().rotation());
        }
    }
}

void BottleShadow::OnDisable() {
    for (GameObject* child : children) {
        if (child == nullptr) {
            break;
        }
        child->SetActive(false);
    }
}

}  // namespace rr
