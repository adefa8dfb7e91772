/*
 * Small helpers the templates are put together from: they attach a sprite or an animator to an
 * object and build the controllers those animators run. The controllers use placeholder clips,
 * known by name and length. The add functions return the new component, so a builder can set
 * further fields or keep its address, which therefore has to stay valid as long as the object uses
 * it.
 */
#include "content/templates/TemplateParts.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

SpriteRenderer& AddSprite(GameObject& object, std::string sprite, int sortingOrder,
                          std::string sortingLayerName) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = sortingOrder;
    renderer.sortingLayerName = std::move(sortingLayerName);
    return renderer;
}

AnimatorControllerRef LoopingController(const std::string& clipName, float length) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = clipName;
    controller->states.push_back({clipName, MakePlaceholderClip(clipName, length, true), 1.0f});
    controller->defaultState = clipName;
    return controller;
}

// Returns one controller per clip name, made at the first request. The name alone is the key:
// asking for "StoneAnimation" with 0.8 and later with 1.0 gives the 0.8 controller both times.
AnimatorControllerRef SharedLoopingController(const std::string& clipName, float length) {
    static std::vector<std::pair<std::string, AnimatorControllerRef>> made;
    for (const auto& [name, controller] : made) {
        if (name == clipName) {
            return controller;
        }
    }
    made.emplace_back(clipName, LoopingController(clipName, length));
    return made.back().second;
}

AnimatorControllerRef AttackController(const std::string& idleClip, float idleLength,
                                       const std::string& attackClip, float attackLength) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = attackClip;
    controller->states.push_back({idleClip, MakePlaceholderClip(idleClip, idleLength, true), 1.0f});
    controller->states.push_back({attackClip, MakePlaceholderClip(attackClip, attackLength, false), 1.0f});
    controller->transitions.push_back({idleClip, attackClip, "Attack", false});
    // The attack returns to idle with no trigger, once its clip has run out.
    controller->transitions.push_back({attackClip, idleClip, "", true});
    controller->defaultState = idleClip;
    return controller;
}

Animator& AddAnimator(GameObject& object, AnimatorControllerRef controller) {
    auto& animator = object.AddComponent<Animator>();
    animator.controller = std::move(controller);
    return animator;
}

}  // namespace rr
