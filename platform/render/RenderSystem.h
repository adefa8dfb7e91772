#pragma once
// Turns the live scene into a draw list: every active sprite renderer and particle, sorted by sorting
// layer and order, seen through the main camera, then the canvases' images and texts. Sprites named but not
// yet given a frame are found in the sprite library, which the package loader fills. The style
// (RenderStyle) adds rims, tints and larger texts on the way; its defaults add nothing.

#include <map>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RenderStyle.h"

namespace rr {

class Engine;
class GameObject;
class ParticleEmitter;
class SpriteRenderer;
class Text;

class RenderSystem {
public:
    RenderSystem() {
        renderers.reserve(1024);
        emitters.reserve(64);
        list.sprites.reserve(1024);
        list.ui.reserve(256);
    }

    void Register(SpriteRenderer& renderer) { renderers.push_back(&renderer); }
    void Unregister(SpriteRenderer& renderer);
    void Register(ParticleEmitter& emitter) { emitters.push_back(&emitter); }
    void Unregister(ParticleEmitter& emitter);

    // Every sprite frame of the loaded packages, by name.
    void AddSprite(SpriteFrameRef frame) { library[frame->name] = std::move(frame); }
    SpriteFrameRef FindSprite(const std::string& name) const;
    std::size_t LibrarySize() const { return library.size(); }

    const DrawList& Build(const Engine& engine);
    const DrawList& Last() const { return list; }

    RenderStyle style;

    // How a label is handed to the backend at its screen rectangle, in the current style.
    UiDrawItem TextItem(const Text& text, const GameObject& object, const UiRect& rect, float scale) const;

private:
    void AddRims(const SpriteDrawItem& item);
    void AddFocusRing(const UiRect& around, float scale);

    std::vector<SpriteRenderer*> renderers;
    std::vector<ParticleEmitter*> emitters;
    std::map<std::string, SpriteFrameRef, std::less<>> library;
    DrawList list;
};

}  // namespace rr
