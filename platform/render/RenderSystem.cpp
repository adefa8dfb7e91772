#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"

namespace rr {

void RenderSystem::Unregister(SpriteRenderer& renderer) {
    std::erase(renderers, &renderer);
}

void RenderSystem::Unregister(ParticleEmitter& emitter) {
    std::erase(emitters, &emitter);
}

SpriteFrameRef RenderSystem::FindSprite(const std::string& name) const {
    auto it = library.find(name);
    return it != library.end() ? it->second : nullptr;
}

const DrawList& RenderSystem::Build(const Engine& engine) {
    list.screenWidth = engine.screen.width;
    list.screenHeight = engine.screen.height;
    list.sprites.clear();
    list.ui.clear();
    if (const Camera* camera = Camera::main(engine)) {
        glm::vec3 eye = camera->transform().position();
        list.cameraPosition = {eye.x, eye.y};
        list.orthographicSize = camera->orthographicSize;
        list.clearColor = camera->backgroundColor;
    }
    std::uint32_t sequence = 0;
    for (SpriteRenderer* renderer : renderers) {
        ++sequence;
        if (!renderer->isActiveAndEnabled() || renderer->color.a <= 0.0f) {
            continue;
        }
        if (!renderer->frame && !renderer->sprite.empty()) {
            renderer->frame = FindSprite(renderer->sprite);  // once; later frames come from animation
        }
        if (!renderer->frame) {
            continue;
        }
        const Transform& t = renderer->transform();
        glm::vec3 position = t.position();
        glm::vec3 scale = t.lossyScale();
        glm::vec3 euler = glm::eulerAngles(t.rotation());
        SpriteDrawItem item;
        item.frame = renderer->frame.get();
        item.position = {position.x, position.y};
        item.rotation = glm::degrees(euler.z);
        item.scale = {scale.x * (renderer->flipX ? -1.0f : 1.0f), scale.y * (renderer->flipY ? -1.0f : 1.0f)};
        item.color = renderer->color;
        item.layer = SortingLayers::Index(renderer->sortingLayerName);
        item.order = renderer->sortingOrder;
        item.sequence = sequence;
        list.sprites.push_back(item);
    }
    for (ParticleEmitter* emitter : emitters) {
        ++sequence;
        if (emitter->ParticleCount() == 0) {
            continue;
        }
        if (!emitter->frame && !emitter->sprite.empty()) {
            emitter->frame = FindSprite(emitter->sprite);
        }
        if (!emitter->frame) {
            continue;
        }
        int layer = SortingLayers::Index(emitter->sortingLayerName);
        for (std::size_t i = 0; i < emitter->ParticleCount(); ++i) {
            const ParticleEmitter::Particle& p = emitter->ParticleAt(i);
            SpriteDrawItem item;
            item.frame = emitter->frame.get();
            item.position = p.position;
            item.rotation = p.rotation;
            item.scale = glm::vec2(emitter->ScaleOf(p));
            item.color = emitter->ColorOf(p);
            item.layer = layer;
            item.order = emitter->sortingOrder;
            item.sequence = sequence;
            list.sprites.push_back(item);
        }
    }
    // Equal layer and order keep the order the renderers came alive in; std::sort with that as the
    // last key needs no scratch buffer, unlike a stable sort, so a frame allocates nothing here.
    std::sort(list.sprites.begin(), list.sprites.end(), [](const SpriteDrawItem& a, const SpriteDrawItem& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });

    glm::vec2 screen(static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight));
    engine.ui.Visit(screen, [&](GameObject& object, const UiRect& rect, float scale) {
        if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->enabled()) {
            UiDrawItem item;
            item.kind = UiDrawItem::Kind::Image;
            item.rect = rect;
            item.color = image->color;
            if (const Button* button = object.GetComponent<Button>();
                button != nullptr && button->Graphic() == image) {
                item.color *= button->CurrentTint();
            }
            SpriteFrameRef frame =
                image->frame ? image->frame : (image->sprite.empty() ? nullptr : FindSprite(image->sprite));
            item.frame = frame.get();
            item.type = image->type;
            item.fillMethod = image->fillMethod;
            item.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            item.border = image->border * scale;
            if (item.color.a > 0.0f) {
                list.ui.push_back(item);
            }
        }
        if (const Text* text = object.GetComponent<Text>();
            text != nullptr && text->enabled() && !text->text.empty()) {
            UiDrawItem item;
            item.kind = UiDrawItem::Kind::Text;
            item.rect = rect;
            item.color = text->color;
            item.text = &text->text;
            item.fontPixels = static_cast<float>(text->fontSize) * scale;
            item.bold = text->bold;
            item.alignment = text->alignment;
            item.wrap = text->wrap;
            if (const Shadow* shadow = object.GetComponent<Shadow>();
                shadow != nullptr && shadow->enabled()) {
                item.shadow = true;
                item.shadowColor = shadow->effectColor;
                item.shadowOffset = shadow->effectDistance * scale;
            }
            if (const Outline* outline = object.GetComponent<Outline>();
                outline != nullptr && outline->enabled()) {
                item.outline = true;
                item.outlineColor = outline->effectColor;
                item.outlineWidth = outline->effectWidth * scale;
            }
            list.ui.push_back(item);
        }
    });
    return list;
}

}  // namespace rr
