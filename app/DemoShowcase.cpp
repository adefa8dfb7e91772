/*
 * Start sets the package load going when it is needed, and Update waits for it to end, then once
 * gives the child renderers their pictures.
 */
#include "app/DemoShowcase.h"

#include "game/characters/AssetManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

void DemoShowcase::Start() {
    // A load that is running or already at 1.0 is not started again.
    if (AssetManager::instance != nullptr && !AssetManager::instance->isLoading &&
        AssetManager::instance->loadProgress < 1.0f) {
        AssetManager::instance->LoadAssets();
    }
}

void DemoShowcase::Update() {
    if (loaded || AssetManager::instance == nullptr || AssetManager::instance->isLoading) {
        return;
    }
    // Set before the lookups, so a missing sprite is warned about once and not in every frame.
    loaded = true;
    std::vector<SpriteRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (SpriteRenderer* renderer : renderers) {
        renderer->frame = engine().render.FindSprite(renderer->sprite);
        if (!renderer->frame) {
            engine().log.Warning("Demo: no sprite named " + renderer->sprite);
        }
    }
    engine().log.Info("Demo: packages loaded, " + std::to_string(engine().render.LibrarySize()) + " sprites");
}

}  // namespace rr
