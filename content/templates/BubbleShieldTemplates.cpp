/*
 * Fills an empty game object as either the floating bubble shield or its pop. The shield is a
 * trigger sphere and behaviour on the root with the drawing on a scaled child, while the pop keeps
 * sprite, animator and behaviour together on the root.
 */
#include "content/templates/BubbleShieldTemplates.h"

#include <memory>
#include <string>

#include "content/characters/Roster.h"
#include "content/templates/TemplateParts.h"
#include "game/world/BubbleShield.h"
#include "game/world/BubbleShieldBurst.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

namespace {

// Floating, the bubble is half its drawing (0.7 units across); worn, one and a half times that, so it
// meets what stands in the player's lane first and never reaches into the next lane.
constexpr float kFloatingScale = 0.5f;
// Half of the 0.7 units the bubble measures across at floating scale. The collider sits on the
// unscaled root, so a change of kFloatingScale needs this changed by hand.
constexpr float kFloatingRadius = 0.35f;
constexpr float kWornMultiplier = 1.5f;

// Built on the first call, then shared by every burst. The last keys and the event all stand at
// the clip's length, so "Disable" comes when alpha has reached 0; change the 0.25 everywhere
// together.
const AnimatorControllerRef& BurstController() {
    static const AnimatorControllerRef controller = [] {
        auto pop = std::make_shared<AnimationClip>();
        pop->name = "BubbleShieldBurst";
        pop->length = 0.25f;
        pop->tracks.push_back({"", AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.25f, 1.8f}}});
        pop->tracks.push_back({"", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.25f, 1.8f}}});
        pop->tracks.push_back({"", AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.25f, 0.0f}}});
        pop->events.push_back({0.25f, "Disable"});
        auto built = std::make_shared<AnimatorController>();
        built->name = "BubbleShieldBurst";
        built->states = {{"Burst", pop, 1.0f}};
        built->defaultState = "Burst";
        return built;
    }();
    return controller;
}

}  // namespace

void BuildBubbleShieldTemplate(GameObject& root) {
    root.name = "BubbleShield";
    root.tag = "BubbleShield";
    auto& volume = root.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = kFloatingRadius;
    auto& shield = root.AddComponent<BubbleShield>();
    shield.shieldPop = root.engine().sounds.Get("ShieldPop");
    shield.shieldActivated = root.engine().sounds.Get("ShieldOn");
    for (std::size_t i = 0; i < kRoster.size(); ++i) {
        // One entry per roster character, in roster order, found by its object name.
        shield.bubbleShieldTransformsInfo[i] = {std::string(kRoster[i].objectName), kWornMultiplier, 0.0f};
    }
    GameObject& art = root.CreateChild("Art");
    art.transform().localScale = {kFloatingScale, kFloatingScale, 1.0f};
    AddSprite(art, "BubbleShield", 2, "Player").outlined = true;
}

void BuildBubbleShieldBurstTemplate(GameObject& root) {
    root.name = "BubbleShieldBurst";
    AddSprite(root, "BubbleShield", 0, "Effects");
    auto& burst = root.AddComponent<BubbleShieldBurst>();
    burst.burstAnimation = &AddAnimator(root, BurstController());
}

}  // namespace rr
