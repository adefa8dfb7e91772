/*
 * Builds the elixir drop, its trailing glint and the burst of sparks, together with the animation
 * clips the drop and the burst play. Animated parts are addressed by child name, an empty path
 * meaning the animator's own object, so the names given in the builders and in the clips must
 * agree. Each controller is made once and shared by all clones of its template.
 */
#include "content/templates/CollectableTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/templates/TemplateParts.h"
#include "game/world/CollectParticles.h"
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
        // These single keys hold alpha and scale at 1 in Idle. Collect leaves them at 0 and 1.5,
        // so without these tracks a drop put back to Idle could stay swollen and invisible.
        idle->tracks.push_back({"", AnimatedProperty::ColorA, {{0.0f, 1.0f}}});
        idle->tracks.push_back({"", AnimatedProperty::ScaleX, {{0.0f, 1.0f}}});
        idle->tracks.push_back({"", AnimatedProperty::ScaleY, {{0.0f, 1.0f}}});
        auto collect = std::make_shared<AnimationClip>();
        collect->name = "CollectableCollect";
        collect->length = 0.35f;
        collect->tracks.push_back({"", AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.35f, 1.5f}}});
        collect->tracks.push_back({"", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.35f, 1.5f}}});
        collect->tracks.push_back({"", AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.35f, 0.0f}}});
        // Fires early in the 0.35 second clip, while the drop is still partly visible.
        collect->events.push_back({0.1f, "ReleaseParticles"});
        auto built = std::make_shared<AnimatorController>();
        built->name = "Collectable";
        built->states = {{"Idle", idle, 1.0f}, {"Collect", collect, 1.0f}};
        // There is no transition back to Idle: once collected, a drop stays in Collect until
        // something else resets its animator.
        built->transitions = {{"Idle", "Collect", "Collect", false}};
        built->defaultState = "Idle";
        return built;
    }();
    return controller;
}

// Used by both the clip and the template: each "Spark" track needs a child with the same number.
constexpr int kSparks = 6;
constexpr float kBurstLength = 0.45f;

// Sparks fly out of where the drop was, shrink and fade; a flash swells at the centre. The last frame
// sends the burst back to its pool.
const AnimatorControllerRef& CollectParticlesController() {
    static const AnimatorControllerRef controller = [] {
        auto burst = std::make_shared<AnimationClip>();
        burst->name = "CollectParticles";
        burst->length = kBurstLength;
        for (int i = 0; i < kSparks; ++i) {
            std::string path = "Spark" + std::to_string(i);
            // The sparks stand 60 degrees apart, turned by a quarter step: spark 0 flies at 15
            // degrees, spark 1 at 75, spark 5 at 315.
            float angle = 6.2831853f * (static_cast<float>(i) + 0.25f) / kSparks;
            // Even sparks fly further than odd ones, which keeps the ring from looking like a
            // perfect circle.
            float reach = i % 2 == 0 ? 0.6f : 0.45f;
            float x = std::cos(angle) * reach;
            float y = std::sin(angle) * reach;
            // A spark covers 85% of its way in the first 0.3 seconds and the rest in the last
            // 0.15, so it slows down. Spark 0 ends at x = cos(15°) * 0.6, about 0.58, and has
            // reached about 0.49 at 0.3 seconds.
            burst->tracks.push_back(
                {path, AnimatedProperty::PositionX, {{0.0f, 0.0f}, {0.3f, x * 0.85f}, {kBurstLength, x}}});
            burst->tracks.push_back(
                {path, AnimatedProperty::PositionY, {{0.0f, 0.0f}, {0.3f, y * 0.85f}, {kBurstLength, y}}});
            for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
                burst->tracks.push_back({path, axis, {{0.0f, 0.9f}, {kBurstLength, 0.3f}}});
            }
            // Fully opaque until 0.25 seconds, so the fade falls mostly in the slow part of the
            // flight.
            burst->tracks.push_back(
                {path, AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.25f, 1.0f}, {kBurstLength, 0.0f}}});
        }
        // The flash is gone by 0.2 seconds, before the sparks begin to fade.
        for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            burst->tracks.push_back({"Flash", axis, {{0.0f, 0.6f}, {0.2f, 1.6f}}});
        }
        burst->tracks.push_back({"Flash", AnimatedProperty::ColorA, {{0.0f, 0.9f}, {0.2f, 0.0f}}});
        burst->events.push_back({kBurstLength, "Disable"});
        auto built = std::make_shared<AnimatorController>();
        built->name = "CollectParticles";
        built->states = {{"Burst", burst, 1.0f}};
        built->defaultState = "Burst";
        return built;
    }();
    return controller;
}

}  // namespace

// Volume, hum and behaviour sit on the root and only the child "Art" is animated, so the bobbing
// and swelling never move or resize the trigger.
void BuildCollectableTemplate(GameObject& root) {
    root.name = "Collectable";
    root.tag = "Collectable";
    auto& volume = root.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.32f;  // the vial's glass, not its glow
    auto& hum = root.AddComponent<AudioSource>();
    hum.clip = root.engine().sounds.Get("ElixirShimmer");
    hum.loop = true;
    hum.volume = 0.1f;  // the drop's start sets it by the mode; until then its first placement is not loud
    auto& drop = root.AddComponent<Collectable>();
    drop.elixirCollectAudioClip = root.engine().sounds.Get("ElixirCollect");

    GameObject& art = root.CreateChild("Art");
    AddSprite(art, "Collectable", 1).outlined = true;
    drop.collectableAnimation = &AddAnimator(art, CollectableController());
    // Sits beside the animator on "Art", whose clip raises the event, and points back to the drop
    // on the root.
    art.AddComponent<CollectableAnimationEvent>().collectable = &drop;
}

void BuildCollectableParticleTemplate(GameObject& root) {
    root.name = "CollectableParticle";
    auto& sparks = root.AddComponent<ParticleEmitter>();
    sparks.sprite = "Glint";
    // At 45 a second, each living 0.35 seconds, about 16 glints are alive at once, which leaves
    // room under the cap of 24. Raising rate or lifetime may need a higher cap.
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
    // A new clone emits nothing until its emitter is started.
    sparks.playOnAwake = false;
    root.AddComponent<CollectibleParticleEffect>();
}

// The children start at the root's origin, where the position tracks begin, and the sparks are
// sorted above the flash. The animator belongs on the root because the track paths name its direct
// children.
void BuildCollectParticlesTemplate(GameObject& root) {
    root.name = "CollectParticles";
    AddSprite(root.CreateChild("Flash"), "Glint", 0, "Effects");
    for (int i = 0; i < kSparks; ++i) {
        AddSprite(root.CreateChild("Spark" + std::to_string(i)), "Glint", 1, "Effects");
    }
    auto& burst = root.AddComponent<CollectParticles>();
    burst.collectAnimation = &AddAnimator(root, CollectParticlesController());
}

}  // namespace rr
