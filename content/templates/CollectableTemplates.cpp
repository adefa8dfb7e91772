#include "content/templates/CollectableTemplates.h"

#include <memory>

#include "content/templates/TemplateParts.h"
#include "game/world/Collectable.h"
#include "game/world/CollectableAnimationEvent.h"
#include "game/world/CollectibleParticleEffect.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

namespace {

// The drop bobs on the water; picked up, it swells and fades, and lets its glint go on the way.
const AnimatorControllerRef& CollectableController() {
    static const AnimatorControllerRef controller = [] {
        auto idle = std::make_shared<AnimationClip>();
        idle->name = "CollectableIdle";
        idle->length = 1.6f;
        idle->loop = true;
        idle->tracks.push_back(
            {"", AnimatedProperty::PositionY, {{0.0f, 0.0f}, {0.8f, 0.06f}, {1.6f, 0.0f}}});
        idle->tracks.push_back({"", AnimatedProperty::ColorA, {{0.0f, 1.0f}}});
        idle->tracks.push_back({"", AnimatedProperty::ScaleX, {{0.0f, 1.0f}}});
        idle->tracks.push_back({"", AnimatedProperty::ScaleY, {{0.0f, 1.0f}}});
        auto collect = std::make_shared<AnimationClip>();
        collect->name = "CollectableCollect";
        collect->length = 0.35f;
        collect->tracks.push_back({"", AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.35f, 1.5f}}});
        collect->tracks.push_back({"", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.35f, 1.5f}}});
        collect->tracks.push_back({"", AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.35f, 0.0f}}});
        collect->events.push_back({0.1f, "ReleaseParticles"});
        auto built = std::make_shared<AnimatorController>();
        built->name = "Collectable";
        built->states = {{"Idle", idle, 1.0f}, {"Collect", collect, 1.0f}};
        built->transitions = {{"Idle", "Collect", "Collect", false}};
        built->defaultState = "Idle";
        return built;
    }();
    return controller;
}

}  // namespace

void BuildCollectableTemplate(GameObject& root) {
    root.name = "Collectable";
    root.tag = "Collectable";
    auto& volume = root.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.32f;  // the vial's glass, not its glow
    root.AddComponent<AudioSource>();
    auto& drop = root.AddComponent<Collectable>();
    drop.elixirCollectAudioClip = root.engine().sounds.Get("ElixirCollect");

    GameObject& art = root.CreateChild("Art");
    AddSprite(art, "Collectable", 1).outlined = true;
    drop.collectableAnimation = &AddAnimator(art, CollectableController());
    art.AddComponent<CollectableAnimationEvent>().collectable = &drop;
}

void BuildCollectableParticleTemplate(GameObject& root) {
    root.name = "CollectableParticle";
    auto& sparks = root.AddComponent<ParticleEmitter>();
    sparks.sprite = "Glint";
    sparks.rate = 45.0f;
    sparks.lifetime = 0.35f;
    sparks.minSpeed = 0.1f;
    sparks.maxSpeed = 0.4f;
    sparks.spread = 180.0f;
    sparks.minSize = 0.6f;
    sparks.maxSize = 1.0f;
    sparks.endSizeFactor = 0.3f;
    sparks.maxParticles = 24;
    sparks.sortingLayerName = "Effects";
    sparks.playOnAwake = false;
    root.AddComponent<CollectibleParticleEffect>();
}

}  // namespace rr
