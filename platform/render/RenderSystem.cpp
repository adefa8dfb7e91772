/*
 * Build refills one reused draw list each frame: the camera, then sprites and particles, sorted
 * together, then the interface in visiting order with the focus ring last. Renderers and emitters
 * are held as bare pointers, so each must be unregistered before it is destroyed. Items in turn
 * borrow frames and strings, so the list can be read only while their owners keep these alive.
 * Frames are looked up by name when first needed, and the style changes only the items, not the
 * scene objects.
 */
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
#include "platform/ui/SlicedLook.h"

namespace rr {

namespace {

// Index answers 1, the Default layer, for a name it does not know, so a misspelling here would
// tint Default sprites rather than fail.
const int kBackLayer = SortingLayers::Index("BackGround");

// Light words get a navy rim, dark words a pale one, so either reads on any ground.
glm::vec4 RimFor(const glm::vec4& textColor) {
    // Green weighs most: pure green gives 0.7152 and a navy rim, pure red 0.2126 and a pale one.
    float luminance = 0.2126f * textColor.r + 0.7152f * textColor.g + 0.0722f * textColor.b;
    return luminance > 0.5f ? glm::vec4(0.03f, 0.06f, 0.1f, 1.0f) : glm::vec4(1.0f, 0.99f, 0.95f, 1.0f);
}

// The largest rectangle of the picture's own shape inside `rect`, centred in it.
UiRect FitAspect(const UiRect& rect, const SpriteFrame& frame) {
    // A zero height on either side would end in a division by zero below, so an empty picture or
    // rectangle comes back unfitted.
    if (frame.width <= 0 || frame.height <= 0 || rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return rect;
    }
    float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    // A 200x100 picture has aspect 2: in a 300x100 rectangle the height limits it to 200x100,
    // moved 50 to the right; in 100x100 the width limits it to 100x50, moved up 25.
    glm::vec2 size = rect.size.x > rect.size.y * aspect ? glm::vec2(rect.size.y * aspect, rect.size.y)
                                                        : glm::vec2(rect.size.x, rect.size.x / aspect);
    return UiRect{rect.min + (rect.size - size) * 0.5f, size};
}

}  // namespace

// Erasing keeps the others in order, which Build numbers them by to break ties. A renderer that is
// not registered is ignored.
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

// The result is the member list itself, so the next Build overwrites it. Clearing keeps the
// vectors' capacity for reuse.
const DrawList& RenderSystem::Build(const Engine& engine) {
    list.screenWidth = engine.screen.width;
    list.screenHeight = engine.screen.height;
    list.sprites.clear();
    list.ui.clear();
    // Without a main camera the position, size and clear colour of the previous Build stay in
    // force.
    if (const Camera* camera = Camera::main(engine)) {
        glm::vec3 eye = camera->transform().position();
        list.cameraPosition = {eye.x, eye.y};
        list.orthographicSize = camera->orthographicSize;
        list.clearColor = camera->backgroundColor;
    }
    // The count runs on from renderers into emitters, so at equal layer and order particles draw
    // over sprites.
    std::uint32_t sequence = 0;
    for (SpriteRenderer* renderer : renderers) {
        ++sequence;
        if (!renderer->isActiveAndEnabled() || renderer->color.a <= 0.0f) {
            continue;
        }
        // A name the library does not hold yet leaves the frame empty, so it is looked up again in
        // the next Build. Once a frame is set, changing the name alone has no effect.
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
        // A flip reverses the sign the scale already has: scale -2 with flipX gives 2, unmirrored.
        item.scale = {scale.x * (renderer->flipX ? -1.0f : 1.0f), scale.y * (renderer->flipY ? -1.0f : 1.0f)};
        item.color = renderer->color;
        item.layer = SortingLayers::Index(renderer->sortingLayerName);
        item.order = renderer->sortingOrder;
        item.sequence = sequence;
        if (item.layer == kBackLayer) {
            item.color = glm::vec4(glm::vec3(item.color) * style.backgroundTint, item.color.a);
        }
        if (style.spriteRims && renderer->outlined) {
            AddRims(item);
        }
        list.sprites.push_back(item);
    }
    for (ParticleEmitter* emitter : emitters) {
        ++sequence;
        // Only the count matters, not whether the emitter is emitting, so particles left after
        // Stop are still drawn.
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
        if (a.order != b.order) {
            return a.order < b.order;
        }
        // A rim shares its sprite's sequence, and true sorts first, so it lies beneath its own
        // sprite yet above sprites with a lower sequence in the same layer and order.
        return a.sequence != b.sequence ? a.sequence < b.sequence : a.rim > b.rim;
    });

    glm::vec2 screen(static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight));
    engine.ui.Visit(screen, [&](GameObject& object, const UiRect& rect, float scale) {
        if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->enabled()) {
            UiDrawItem item;
            item.kind = UiDrawItem::Kind::Image;
            item.rect = rect;
            item.color = image->color;
            // The tint and bounce apply only to the image the button names as its graphic, not to
            // another image on the object.
            if (const Button* button = object.GetComponent<Button>();
                button != nullptr && button->Graphic() == image) {
                item.color *= button->CurrentTint();
                // The press bounce, about the face's centre.
                float bounce = button->PressScale();
                // The corner moves before the size shrinks, as it needs the full size: at 0.9 a
                // width of 100 moves in by 5 and becomes 90.
                item.rect.min += item.rect.size * (1.0f - bounce) * 0.5f;
                item.rect.size *= bounce;
            }
            // Unlike for sprite renderers, the found frame is not stored in the image, so a
            // changed name shows in the next Build.
            SpriteFrameRef frame =
                image->frame ? image->frame : (image->sprite.empty() ? nullptr : FindSprite(image->sprite));
            item.frame = frame.get();
            // This follows the bounce, so the picture is fitted into the already shrunken face.
            if (image->preserveAspect && image->type == ImageType::Simple && frame != nullptr) {
                item.rect = FitAspect(item.rect, *frame);
            }
            item.type = image->type;
            item.fillMethod = image->fillMethod;
            item.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            item.border = image->border * scale;
            item.sourceBorder = image->border;
            item.tileEdges = image->tileEdges;
            // Tested after the tint, so a tint of zero alpha drops the image too; a text on the
            // same object is still drawn.
            if (item.color.a > 0.0f) {
                list.ui.push_back(item);
            }
        }
        // Added after the object's image, so a label lies over its own background.
        if (const Text* text = object.GetComponent<Text>();
            text != nullptr && text->enabled() && !text->text.empty()) {
            list.ui.push_back(TextItem(*text, object, rect, scale));
        }
    });
    // Last, over the element: nothing covers a focused element, or it would not hold the focus.
    if (const GameObject* focused = engine.ui.FocusRingTarget()) {
        if (auto placed = engine.ui.ElementRect(*focused, engine.screen)) {
            AddFocusRing(placed->first, placed->second);
        }
    }
    return list;
}

void RenderSystem::AddFocusRing(const UiRect& around, float scale) {
    constexpr float kMargin = 14.0f;    // reference pixels between the element's edge and the ring's
    constexpr float kThickness = 8.0f;  // of the plain frame drawn before the kit has loaded
    // At scale 0.5 the margin is 7 pixels, so a 100x40 element gets a 114x54 ring.
    UiRect rect{around.min - glm::vec2(kMargin * scale), around.size + glm::vec2(2.0f * kMargin * scale)};
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    item.color = glm::vec4(1.0f);
    SpriteFrameRef frame = FindSprite(kit::kRing.sprite);
    if (frame != nullptr) {
        item.frame = frame.get();
        item.rect = rect;
        item.type = ImageType::Sliced;
        // Never more than half the ring's height, so a small square element gets a round ring.
        float border = std::min(kit::kRing.border * scale, rect.size.y * 0.5f);
        item.border = glm::vec4(border);
        // Stays whole even when the drawn border was capped: the slices are cut at the same place
        // and drawn smaller.
        item.sourceBorder = glm::vec4(kit::kRing.border);
        list.ui.push_back(item);
        return;
    }
    // Before the interface's drawings are in (the consent prompt), a plain gold frame of four bars.
    item.color = {1.0f, 0.78f, 0.22f, 1.0f};
    float t = kThickness * scale;
    // Bottom, top, left, right. The bars overlap at the corners, which shows no seam only because
    // the colour is opaque.
    const UiRect bars[4] = {{rect.min, {rect.size.x, t}},
                            {{rect.min.x, rect.max().y - t}, {rect.size.x, t}},
                            {rect.min, {t, rect.size.y}},
                            {{rect.max().x - t, rect.min.y}, {t, rect.size.y}}};
    for (const UiRect& bar : bars) {
        item.rect = bar;
        list.ui.push_back(item);
    }
}

// The item must not be an element of list.sprites, since push_back may move the storage while it
// is still being read.
void RenderSystem::AddRims(const SpriteDrawItem& item) {
    // Four dark copies pushed out diagonally make an even rim around any outline of the drawing;
    // they sort just before the sprite itself.
    static constexpr glm::vec2 kCorners[4] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    for (glm::vec2 corner : kCorners) {
        SpriteDrawItem rim = item;
        rim.position += corner * style.rimWidth;
        // The rim fades with its sprite: at alpha 0.5 a rim alpha of 0.9 becomes 0.45.
        rim.color = {style.rimColor.r, style.rimColor.g, style.rimColor.b, style.rimColor.a * item.color.a};
        rim.rim = true;
        list.sprites.push_back(rim);
    }
}

UiDrawItem RenderSystem::TextItem(const Text& text, const GameObject& object, const UiRect& rect,
                                  float scale) const {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    item.color = text.color;
    // Points at the component's own string, so the item must not outlive the text.
    item.text = &text.text;
    const float ownPixels = static_cast<float>(text.fontSize) * scale;
    item.fontPixels = ownPixels * style.textScale;
    // Taken from the label's own size, before enlargement: font size 40 at scale 0.5 and textScale
    // 1.5 asks for 30 pixels and may shrink to 20 with a limit of 1.
    item.minFontPixels = ownPixels * std::clamp(text.shrinkLimit, 0.1f, 1.0f);
    item.bold = text.bold;
    item.alignment = text.alignment;
    item.wrap = text.wrap;
    if (const Shadow* shadow = object.GetComponent<Shadow>(); shadow != nullptr && shadow->enabled()) {
        item.shadow = true;
        item.shadowColor = shadow->effectColor;
        item.shadowOffset = shadow->effectDistance * scale;
    }
    if (const Outline* outline = object.GetComponent<Outline>(); outline != nullptr && outline->enabled()) {
        item.outline = true;
        item.outlineColor = outline->effectColor;
        item.outlineWidth = outline->effectWidth * scale;
    }
    // Runs after the components are read, so a wider outline of the label's own survives while its
    // colours are replaced.
    if (style.strongTextEffects) {
        // A solid rim of at least 5 reference pixels and a near-black shadow twice as far out.
        item.outline = true;
        item.outlineColor = RimFor(text.color);
        item.outlineWidth = std::max(item.outlineWidth, 5.0f * scale);
        item.shadow = true;
        item.shadowColor = {0.0f, 0.0f, 0.0f, 0.85f};
        // A shadow without an offset, or none at all, gets 4 right and 4 down in reference pixels;
        // an offset of (3, -3) becomes (6, -6).
        item.shadowOffset =
            item.shadowOffset == glm::vec2(0.0f) ? glm::vec2(4.0f, -4.0f) * scale : item.shadowOffset * 2.0f;
    }
    return item;
}

}  // namespace rr
