/*
 * Keeps the renderer in the render system's list exactly from OnEnable to OnDisable.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Engine.h"

namespace rr {

void SpriteRenderer::OnEnable() {
    engine().render.Register(*this);
}

void SpriteRenderer::OnDisable() {
    engine().render.Unregister(*this);
}

}  // namespace rr
