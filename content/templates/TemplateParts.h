#pragma once
// Pieces the templates share: a drawn part, and animation controllers whose states play built-in
// clips by name until the packages' clips replace them.

#include <string>

#include "platform/animation/AnimatorController.h"

namespace rr {

class Animator;
class GameObject;
class SpriteRenderer;

// A sprite on `object`, drawn on the obstacles' layer unless told otherwise.
SpriteRenderer& AddSprite(GameObject& object, std::string sprite, int sortingOrder = 0,
                          std::string sortingLayerName = "Obstacles");
// One looping state that plays the built-in clip `clipName`.
AnimatorControllerRef LoopingController(const std::string& clipName, float length);
// The same, one controller per clip name shared by every clone.
AnimatorControllerRef SharedLoopingController(const std::string& clipName, float length);
// An idle loop and an attack taken on the trigger "Attack", back to idle when the attack has played.
AnimatorControllerRef AttackController(const std::string& idleClip, float idleLength,
                                       const std::string& attackClip, float attackLength);
Animator& AddAnimator(GameObject& object, AnimatorControllerRef controller);

}  // namespace rr
